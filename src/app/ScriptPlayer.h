#pragma once
#include <string>
#include <vector>

#include "app/Script.h"

namespace engine { class Game; }

namespace app {

// Plays a script into the running game: before each frame, every event whose time has
// come is fed through the same paths as a player's input.
class ScriptPlayer {
public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  // Feeds the events due at the game's current time. Screenshots and a quit are
  // handed back for the caller to carry out after the frame. Returns "" or the fault
  // (a button that is not shown, or covered), which ends the run with code 2.
  std::string Feed(engine::Game& game, std::vector<std::string>& screenshots, bool& quit);
  // Lets go of keys that were pressed for one frame only.
  void AfterFrame(engine::Game& game);
  bool Done() const { return next_ >= events_.size(); }

private:
  std::string PointAtButton(engine::Game& game, const ScriptEvent& e, float& x, float& y);

  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<std::string> tappedKeys_;
};

}  // namespace app
