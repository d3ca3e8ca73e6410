#pragma once
#include <cstdint>

#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// The note's pitch over time: an exponential sweep, then vibrato on top.
class Pitch {
public:
  Pitch(const Voice& v, float freq, double gateSeconds);

  // True when the block about to be filled holds one frequency throughout.
  bool Steady() const { return left_ == 0 && vibStep_ <= 0; }
  void Fill(float* out, int n);

private:
  double freq_;
  float end_ = 0.0f;
  int64_t left_ = 0;
  double mul_ = 1.0;
  float vibDepth_ = 0.0f;
  double vibStep_ = 0.0, vibPhase_ = 0.0;
};

}  // namespace sound
}  // namespace platform
