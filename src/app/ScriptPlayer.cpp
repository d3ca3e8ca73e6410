#include "app/ScriptPlayer.h"

#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/SceneQuery.h"
#include "record/Services.h"

namespace app {

// The middle of the stage, where a player taps to run.
static constexpr engine::Vec2 kStageMiddle{540.0f, 890.0f};

std::string ScriptPlayer::PointAtButton(engine::Game& game, const ScriptEvent& e, float& x, float& y) {
  engine::Scene* scene = game.ActiveScene();
  const std::string what = e.name + (e.arg ? " " + *e.arg : "");
  auto fault = [&](const std::string& why) { return "line " + std::to_string(e.line) + ": " + why; };
  if (!scene) return fault("no scene is loaded");
  const std::string* arg = e.arg ? &*e.arg : nullptr;
  auto buttons = engine::FindBoundButtons(*scene, e.name, arg);
  if (buttons.empty()) return fault("no shown button is bound to " + what);
  // A finger reaches only what is on top: a covered button cannot be clicked.
  for (engine::Button* b : buttons) {
    const engine::Vec2 c = engine::ScreenBounds(*b, scene->camera).Center();
    if (game.ButtonAt(c) == b) {
      x = c.x;
      y = c.y;
      return "";
    }
  }
  return fault("the button bound to " + what + " is covered by something else");
}

std::string ScriptPlayer::Feed(engine::Game& game, std::vector<std::string>& screenshots, bool& quit) {
  using K = ScriptEvent::Kind;
  using P = engine::PointerEvent;
  while (next_ < events_.size() && events_[next_].time <= game.time + 1e-9) {
    const ScriptEvent& e = events_[next_++];
    float x = 0, y = 0;
    switch (e.kind) {
      case K::Tap: game.input.Tap(kStageMiddle); break;
      case K::Key:
        game.input.KeyDown(e.name);
        tappedKeys_.push_back(e.name);
        break;
      case K::KeyDown: game.input.KeyDown(e.name); break;
      case K::KeyUp: game.input.KeyUp(e.name); break;
      case K::Click:
      case K::Press:
      case K::Release: {
        if (std::string fault = PointAtButton(game, e, x, y); !fault.empty()) return fault;
        if (e.kind != K::Release) game.input.Pointer({P::Kind::Down, {x, y}});
        if (e.kind != K::Press) game.input.Pointer({P::Kind::Up, {x, y}});
        break;
      }
      case K::VideoFinish:
      case K::VideoClose: {
        platform::RewardedVideo* video = record::Services(game).video;
        if (!video || !video->IsShowing()) return "line " + std::to_string(e.line) + ": no video is showing";
        if (e.kind == K::VideoFinish) video->Finish();
        else video->Close();
        break;
      }
      case K::Screenshot: screenshots.push_back(e.name); break;
      case K::Quit: quit = true; break;
    }
  }
  return "";
}

void ScriptPlayer::AfterFrame(engine::Game& game) {
  for (const std::string& k : tappedKeys_) game.input.KeyUp(k);
  tappedKeys_.clear();
}

}  // namespace app
