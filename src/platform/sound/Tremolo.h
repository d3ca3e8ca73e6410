#pragma once
#include "platform/sound/Modulation.h"
#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// A slow swell of the level; it starts at the top of its wave, at full level.
class Tremolo {
public:
  explicit Tremolo(const Voice& v) : depth_(v.tremoloDepth), step_(v.tremoloRate / kRate) {}

  void Apply(float* level, int n) {
    if (step_ <= 0) return;
    const float depth = depth_;
    ApplyControlRate(level, n, phase_, step_,
                     [depth](double ph) { return 1.0f - depth * (0.5f - 0.5f * Sin01(ph)); });
  }

private:
  float depth_;
  double step_, phase_ = 0.25;
};

}  // namespace sound
}  // namespace platform
