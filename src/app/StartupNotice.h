#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

namespace app {

// A line across the top of the screen for what the player must know: a save that had to
// be restored (for a few seconds at start), or progress that is not being saved (for as
// long as that lasts).
class StartupNotice : public engine::Behaviour {
public:
  static constexpr float kShowSeconds = 8.0f;
  static constexpr float kUntilHidden = 0.0f;

  explicit StartupNotice(std::string message, float seconds = kShowSeconds)
      : message_(std::move(message)), seconds_(seconds) {}
  void Awake() override;
  void Update(float dt) override;
  // Shows the notice again, with this text.
  void Show(const std::string& message);
  void Hide();

private:
  std::string message_;
  float seconds_;
  float shown_ = 0.0f;
  engine::Text* text_ = nullptr;
};

}  // namespace app
