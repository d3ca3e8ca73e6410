#pragma once
#include <array>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace engine { class Bar; }

namespace platform {

class SponsorVideo;

// The sponsor clip on screen: a runner's drink racing along a sunny track, its logo card
// and an end card, timed as fractions of the clip's length so any length plays whole.
class SponsorClip : public engine::Behaviour {
public:
  SponsorClip(SponsorVideo& owner, float seconds) : owner_(owner), seconds_(seconds) {}

  // Lays the clip out under root (a full-screen canvas object).
  void Build(engine::Object& root);
  void Update(float dt) override;
  void OnDestroy() override;
  float Remaining() const { return seconds_ - elapsed_ > 0 ? seconds_ - elapsed_ : 0.0f; }

private:
  void Animate(float t);

  SponsorVideo& owner_;
  float seconds_;
  float elapsed_ = 0.0f;
  bool ended_ = false;
  engine::Object* hills_ = nullptr;
  engine::Object* clouds_ = nullptr;
  engine::Image* track_ = nullptr;
  engine::Image* mascot_ = nullptr;
  engine::Image* logo_ = nullptr;
  engine::Image* endCard_ = nullptr;
  engine::Image* flash_ = nullptr;
  std::array<engine::Image*, 6> bubbles_{};
  engine::Text* countdown_ = nullptr;
  engine::Image* ring_ = nullptr;
  engine::Bar* progress_ = nullptr;
};

}  // namespace platform
