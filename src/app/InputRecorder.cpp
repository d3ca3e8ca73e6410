/*
 * Turns the input waiting for a frame into timed script lines. Observe must run before the frame
 * consumes that input: it compares the held keys with those of its last call, then writes typed
 * text, then pairs each press with its lift. A press can be lifted frames later, so the button
 * under the finger and the held keys are kept between calls.
 */
#include "app/InputRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/InputBox.h"
#include "engine/Slider.h"

namespace app {

namespace {
// The stage's full-screen tap area: a script's plain "tap" reaches it.
const char* const kStageTap = "ClickScreen.ScreenClick";
}

// Overwrites an existing file. The header lines start with '#', so ParseScript skips them on
// replay.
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
  // A frame at 1.0166667 is stamped 1.016666. Plain rounding would give 1.016667, which lies after
  // that frame.
  std::snprintf(stamp, sizeof stamp, "%.6f", std::floor(time * 1e6) / 1e6);
  out_ << stamp << ' ' << what << '\n';
  out_.flush();
}

// Starts from the present focus and lets each waiting press replace it: the climb from the touched
// object through its parents ends at the first input box, or at null when there is none. The last
// press therefore decides.
engine::InputBox* InputRecorder::FocusAfterTouches(engine::Game& game) {
  engine::InputBox* focus = game.focusedInput;
  for (const engine::PointerEvent& e : game.input.PendingPointer()) {
    if (e.kind != engine::PointerEvent::Kind::Down || !game.ActiveScene()) continue;
    focus = nullptr;
    for (engine::Object* o = engine::HitTest(*game.ActiveScene(), e.position); o && !focus; o = o->Parent())
      focus = dynamic_cast<engine::InputBox*>(o);
  }
  return focus;
}

// With the slider from x0 = 100 to x1 = 300, a lift at 250 gives "0.7500". A lift beyond either
// end is clamped, since the script parser accepts only 0 to 1, and a slider without width gives 0
// instead of a division by zero.
std::string InputRecorder::SliderFraction(engine::Game& game, engine::Button& slider, float x) const {
  const engine::ScreenRect r = engine::ScreenBounds(slider, game.ActiveScene()->camera);
  const float fraction = r.x1 > r.x0 ? std::clamp((x - r.x0) / (r.x1 - r.x0), 0.0f, 1.0f) : 0.0f;
  char text[16];
  std::snprintf(text, sizeof text, "%.4f", double(fraction));
  return text;
}

std::string InputRecorder::Target(engine::Button& button) const {
  return button.binding + (button.bindingArg.empty() ? "" : " " + button.bindingArg);
}

void InputRecorder::Observe(engine::Game& game) {
  if (!out_.is_open()) return;
  const double t = game.time;
  // A key that was pressed but is held neither now nor at the last call becomes a single line, in
  // place of a down and up pair.
  for (const std::string& key : game.input.PressedKeys())
    if (!held_.count(key) && !game.input.HeldKeys().count(key)) Line(t, "key " + key);
  for (const std::string& key : game.input.HeldKeys())
    if (!held_.count(key)) Line(t, "key " + key + " down");
  for (const std::string& key : held_)
    if (!game.input.HeldKeys().count(key)) Line(t, "key " + key + " up");
  // Updated after the three loops, because they need the keys of the previous call to see what
  // changed.
  held_ = game.input.HeldKeys();

  // Typing goes to the box that has the focus once this frame's touches land; a "type"
  // line focuses it again.
  if (!game.input.PendingTyped().empty())
    if (engine::InputBox* box = FocusAfterTouches(game)) Line(t, "type " + box->Name() + " " + game.input.PendingTyped());

  using Kind = engine::PointerEvent::Kind;
  const auto& events = game.input.PendingPointer();
  for (size_t i = 0; i < events.size(); ++i) {
    const engine::PointerEvent& e = events[i];
    if (e.kind == Kind::Move) continue;  // only where a slider is let go counts
    // Taken before the general press branch, so a slider gets no "press" line; its one "slide"
    // line is written at the lift, when the end position is known.
    if (e.kind == Kind::Down && dynamic_cast<engine::Slider*>(game.ButtonAt(e.position))) {
      down_ = game.ButtonAt(e.position);
      downWasStage_ = false;
      continue;
    }
    if (e.kind == Kind::Up && dynamic_cast<engine::Slider*>(down_)) {
      Line(t, "slide " + down_->binding + " " + SliderFraction(game, *down_, e.position.x));
      down_ = nullptr;
      continue;
    }
    if (e.kind == Kind::Down) {
      engine::Button* b = game.ButtonAt(e.position);
      // A press on nothing, on a disabled button or on one without a binding leaves this null, so
      // neither the press nor its lift is written.
      down_ = (b && b->interactable && !b->binding.empty()) ? b : nullptr;
      downWasStage_ = down_ && down_->binding == kStageTap;
      // A press and lift count as one click only when they are neighbours in this frame's events
      // and on the same button. A move between them, or a lift in a later frame, gives separate
      // press and release lines.
      const bool upNext = i + 1 < events.size() && events[i + 1].kind == Kind::Up &&
                          game.ButtonAt(events[i + 1].position) == down_;
      if (!down_) continue;
      if (upNext) {
        Line(t, downWasStage_ ? "tap" : "click " + Target(*down_));
        down_ = nullptr;
        // The lift is already part of the click or tap, so the loop steps over it.
        ++i;
      } else if (downWasStage_) {
        // The stage counts the landing finger; its lift does nothing.
        Line(t, "tap");
      } else {
        Line(t, "press " + Target(*down_));
      }
    } else if (down_) {
      // Names the button that was pressed, wherever the finger was lifted.
      if (!downWasStage_) Line(t, "release " + Target(*down_));
      down_ = nullptr;
    }
  }
}

// Pass a single line: only its start gets the '#', and the parser would read a second line as an
// event.
void InputRecorder::Comment(const std::string& text) {
  if (!out_.is_open()) return;
  out_ << "# " << text << "\n";
  out_.flush();
}

// The final "quit" makes a replay end at the same game time. A second call does nothing, as the
// file is closed by then.
void InputRecorder::Close(double time) {
  if (!out_.is_open()) return;
  Line(time, "quit");
  out_.close();
}

}  // namespace app
