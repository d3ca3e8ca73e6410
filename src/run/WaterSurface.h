#pragma once
#include <cmath>

#include "engine/SpriteRenderer.h"

namespace run {

// The water race's surface: a sprite whose texture drifts with the current, so the
// runner's effort shows as faster water.
class WaterSurface : public engine::SpriteRenderer {
public:
  using engine::SpriteRenderer::SpriteRenderer;
  float currentSpeed = 1.0f;  // texture widths per ten seconds

  void Step(float dt) override {
    if (!ActiveSelf()) return;
    uvOffset.x = std::fmod(uvOffset.x + currentSpeed * 0.1f * dt, 1.0f);
    engine::SpriteRenderer::Step(dt);
  }

protected:
  std::unique_ptr<engine::Object> CloneSelf() const override {
    return std::unique_ptr<engine::Object>(new WaterSurface(*this));
  }
};

}  // namespace run
