/*
 * Feeds script events into the game's input queue as their time comes, so they take the same way
 * as real touches and keys. Each frame needs Feed before it and AfterFrame after it, since a key
 * pressed for one frame is let go only there. Buttons and boxes are looked up on the screen at the
 * moment of the event, and one that is missing or covered is a fault that ends the feeding.
 * Screenshots and the quit are only noted for the caller.
 */
#include "app/ScriptPlayer.h"

#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/InputBox.h"
#include "engine/SceneQuery.h"
#include "platform/Services.h"

namespace app {

// The middle of the stage, where a player taps to run.
static constexpr engine::Vec2 kStageMiddle{540.0f, 890.0f};

// Several shown buttons may share a binding, so the centre of each is tried and the first that a
// touch there would really reach is taken. `x` and `y` are written only on success.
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

// The centre of the shown input box of that name, if a finger can reach it; or the fault.
static std::string PointAtInputBox(engine::Game& game, const ScriptEvent& e, float& x, float& y) {
  auto fault = [&](const std::string& why) { return "line " + std::to_string(e.line) + ": " + why; };
  engine::Scene* scene = game.ActiveScene();
  if (!scene) return fault("no scene is loaded");
  const auto boxes = engine::FindShownInputBoxes(*scene, e.name);
  if (boxes.empty()) return fault("no shown input box is named " + e.name);
  const engine::Vec2 c = engine::ScreenBounds(*boxes.front(), scene->camera).Center();
  // The touch may land on a child of the box, so the loop climbs the parents until it meets the
  // box. Running out of parents means that something else is on top.
  engine::Object* hit = engine::HitTest(*scene, c);
  while (hit && hit != boxes.front()) hit = hit->Parent();
  if (!hit) return fault("the input box " + e.name + " is covered by something else");
  x = c.x;
  y = c.y;
  return "";
}

std::string ScriptPlayer::Feed(engine::Game& game, std::vector<std::string>& screenshots, bool& quit) {
  using K = ScriptEvent::Kind;
  using P = engine::PointerEvent;
  // The small margin absorbs rounding in the clock: 0.1 added up ten times gives
  // 0.9999999999999999, and an event at 1 is still due then. A long frame delivers all the events
  // it has passed, in order.
  while (next_ < events_.size() && events_[next_].time <= game.time + 1e-9) {
    // Moved on before the event is carried out, so one that faults is not tried again.
    const ScriptEvent& e = events_[next_++];
    float x = 0, y = 0;
    switch (e.kind) {
      case K::Tap: game.input.Tap(kStageMiddle); break;
      case K::Key:
        game.input.KeyDown(e.name);
        // Remembered so that AfterFrame can lift it; the frame in between sees the key held.
        tappedKeys_.push_back(e.name);
        break;
      case K::KeyDown: game.input.KeyDown(e.name); break;
      case K::KeyUp: game.input.KeyUp(e.name); break;
      case K::Click:
      case K::Press:
      case K::Release: {
        if (std::string fault = PointAtButton(game, e, x, y); !fault.empty()) return fault;
        // A click passes both tests and sends down and up; a press sends only the first, a release
        // only the second.
        if (e.kind != K::Release) game.input.Pointer({P::Kind::Down, {x, y}});
        if (e.kind != K::Press) game.input.Pointer({P::Kind::Up, {x, y}});
        break;
      }
      case K::Slide: {
        ScriptEvent slider = e;
        slider.arg.reset();  // the fraction is where to touch, not the button's argument
        if (std::string fault = PointAtButton(game, slider, x, y); !fault.empty()) return fault;
        const auto buttons = engine::FindBoundButtons(*game.ActiveScene(), e.name, nullptr);
        const engine::ScreenRect r = engine::ScreenBounds(*buttons.front(), game.ActiveScene()->camera);
        // The reverse of InputRecorder::SliderFraction: on a slider from 100 to 300, "0.75"
        // touches at x = 250. The height stays that of the centre found above.
        x = r.x0 + float(std::stod(*e.arg)) * (r.x1 - r.x0);
        game.input.Pointer({P::Kind::Down, {x, y}});
        game.input.Pointer({P::Kind::Up, {x, y}});
        break;
      }
      case K::Type:
        // Focused by a touch, then typed into, the way a player does it.
        if (std::string fault = PointAtInputBox(game, e, x, y); !fault.empty()) return fault;
        game.input.Tap({x, y});
        // The argument is set for every type event the parser makes, even when the text is empty.
        game.input.TypeText(*e.arg);
        break;
      case K::VideoFinish:
      case K::VideoClose: {
        platform::RewardedVideo* video = platform::Services(game).video;
        if (!video || !video->IsShowing()) return "line " + std::to_string(e.line) + ": no video is showing";
        if (e.kind == K::VideoFinish) video->Finish();
        else video->Close();
        break;
      }
      case K::Screenshot: screenshots.push_back(e.name); break;
      // The loop goes on, so other events due in this frame are still fed. The flag is only ever
      // set here, so the caller has to start it as false.
      case K::Quit: quit = true; break;
    }
  }
  return "";
}

// Call it once the frame has run: lifting the keys earlier would take them away before the game
// saw them held. The list is emptied so that no key is lifted twice.
void ScriptPlayer::AfterFrame(engine::Game& game) {
  for (const std::string& k : tappedKeys_) game.input.KeyUp(k);
  tappedKeys_.clear();
}

}  // namespace app
