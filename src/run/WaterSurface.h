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
  float phase = 0.0f;         // the tiles' offset when the surface is fitted to the view
  float drift = 0.0f;         // how far the current has carried the texture

  void Step(float dt) override {
    if (!ActiveSelf()) return;
    drift = std::fmod(drift + currentSpeed * 0.1f * dt, 1.0f);
    const float u = drift + phase;
    uvOffset.x = u - std::floor(u);
    engine::SpriteRenderer::Step(dt);
  }

protected:
  std::unique_ptr<engine::Object> CloneSelf() const override {
    return std::unique_ptr<engine::Object>(new WaterSurface(*this));
  }
};

}  // namespace run
