#pragma once
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A touch or mouse event in logical canvas pixels.
struct PointerEvent {
  enum class Kind { Down, Up, Move };  // Move: a held finger or mouse button moved
  Kind kind = Kind::Down;
  Vec2 position;
};

// What the player did since the last frame. Key names: "Escape", "Space", "Up", "Down",
// "Left", "Right", "Return", "Backspace", and upper-case letters and digits ("P", "7").
class Input {
public:
  void KeyDown(const std::string& key) {
    if (!held_.count(key)) pressed_.insert(key);
    held_.insert(key);
  }
  void KeyUp(const std::string& key) { held_.erase(key); }
  void Pointer(PointerEvent e) { pointer_.push_back(e); }
  void Tap(Vec2 at) {
    Pointer({PointerEvent::Kind::Down, at});
    Pointer({PointerEvent::Kind::Up, at});
  }
  void TypeText(const std::string& text) { typed_ += text; }
  // The text an input method is composing (not typed yet); "" when it is done.
  void Compose(const std::string& text) { composing_ = text; }
  const std::string& Composing() const { return composing_; }

  // Whether `key` is one of the key names above, and those names for a person to read.
  static bool IsKeyName(const std::string& key) {
    static const std::set<std::string> named = {"Escape", "Space", "Up", "Down", "Left", "Right", "Return", "Backspace"};
    if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
    return named.count(key) > 0;
  }
  static const char* KeyNames() { return "Escape, Space, Up, Down, Left, Right, Return, Backspace, A to Z, 0 to 9"; }

  bool GetKeyDown(const std::string& key) const { return pressed_.count(key) > 0; }
  bool GetKey(const std::string& key) const { return held_.count(key) > 0; }

  // What this frame will deliver, for whoever watches input without taking it (the recorder).
  const std::vector<PointerEvent>& PendingPointer() const { return pointer_; }
  const std::string& PendingTyped() const { return typed_; }
  const std::set<std::string>& PressedKeys() const { return pressed_; }
  const std::set<std::string>& HeldKeys() const { return held_; }

  std::vector<PointerEvent> TakePointerEvents() { return std::exchange(pointer_, {}); }
  std::string TakeTyped() { return std::exchange(typed_, {}); }
  // Called once the frame has read its input.
  void EndFrame() { pressed_.clear(); }

  // Where the game takes typed text: the focused input box's canvas rectangle (x0, y0,
  // x1, y1), or nothing when no box is focused. A window starts its text input (and an
  // input method's candidate list) there.
  struct Area {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  std::optional<Area> textInputArea;

private:
  std::set<std::string> pressed_;
  std::set<std::string> held_;
  std::vector<PointerEvent> pointer_;
  std::string typed_;
  std::string composing_;
};

}  // namespace engine
