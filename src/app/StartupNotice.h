#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace app {

// A line across the top of the screen for a few seconds at start, for what the player
// must know before playing (a save that had to be restored).
class StartupNotice : public engine::Behaviour {
public:
  explicit StartupNotice(std::string message) : message_(std::move(message)) {}
  void Awake() override;
  void Update(float dt) override;
  static constexpr float kShowSeconds = 8.0f;

private:
  std::string message_;
  float shown_ = 0.0f;
};

}  // namespace app
