#include "app/InputRecorder.h"

#include <cmath>
#include <cstdio>

#include "engine/Button.h"
#include "engine/Game.h"

namespace app {

namespace {
// The stage's full-screen tap area: a script's plain "tap" reaches it.
const char* const kStageTap = "ClickScreen.ScreenClick";
}

bool InputRecorder::Open(const std::string& path, const Header& header) {
  out_.open(path, std::ios::trunc);
  if (!out_) return false;
  out_ << "# Stride input recording. Replay it on the record it started from:\n"
       << "#   stride record import FILE.record.txt --data-dir DIR\n"
       << "#   stride --headless --data-dir DIR --seed " << header.seed << " --scene " << header.scene
       << (header.dt.empty() ? "" : " --dt " + header.dt) << " --script FILE\n"
       << "# seed " << header.seed << "\n";
  out_.flush();
  return bool(out_);
}

void InputRecorder::Line(double time, const std::string& what) {
  // Rounded down, so the replay delivers it in the same frame and never one later.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.6f", std::floor(time * 1e6) / 1e6);
  out_ << stamp << ' ' << what << '\n';
  out_.flush();
}

std::string InputRecorder::Target(engine::Button& button) const {
  return button.binding + (button.bindingArg.empty() ? "" : " " + button.bindingArg);
}

void InputRecorder::Observe(engine::Game& game) {
  if (!out_.is_open()) return;
  const double t = game.time;
  for (const std::string& key : game.input.PressedKeys())
    if (!held_.count(key) && !game.input.HeldKeys().count(key)) Line(t, "key " + key);
  for (const std::string& key : game.input.HeldKeys())
    if (!held_.count(key)) Line(t, "key " + key + " down");
  for (const std::string& key : held_)
    if (!game.input.HeldKeys().count(key)) Line(t, "key " + key + " up");
  held_ = game.input.HeldKeys();

  using Kind = engine::PointerEvent::Kind;
  const auto& events = game.input.PendingPointer();
  for (size_t i = 0; i < events.size(); ++i) {
    const engine::PointerEvent& e = events[i];
    if (e.kind == Kind::Down) {
      engine::Button* b = game.ButtonAt(e.position);
      down_ = (b && b->interactable && !b->binding.empty()) ? b : nullptr;
      downWasStage_ = down_ && down_->binding == kStageTap;
      const bool upNext = i + 1 < events.size() && events[i + 1].kind == Kind::Up &&
                          game.ButtonAt(events[i + 1].position) == down_;
      if (!down_) continue;
      if (upNext) {
        Line(t, downWasStage_ ? "tap" : "click " + Target(*down_));
        down_ = nullptr;
        ++i;
      } else if (downWasStage_) {
        // The stage counts the landing finger; its lift does nothing.
        Line(t, "tap");
      } else {
        Line(t, "press " + Target(*down_));
      }
    } else if (down_) {
      if (!downWasStage_) Line(t, "release " + Target(*down_));
      down_ = nullptr;
    }
  }
}

void InputRecorder::Close(double time) {
  if (!out_.is_open()) return;
  Line(time, "quit");
  out_.close();
}

}  // namespace app
