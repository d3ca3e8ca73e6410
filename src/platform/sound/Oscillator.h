#pragma once
#include <cstdint>
#include <vector>

#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

class FilterRun;

// The raw signal of a voice: its wave summed over its partials, or noise.
class Oscillator {
public:
  Oscillator(const Voice& v, uint32_t seed) : v_(v), phases_(v.partials.size(), 0.0), noise_(seed) {}

  // steady: every entry of freq is the same.
  void Render(const float* freq, bool steady, int n, float* out);

  // One partial at one pitch is made inside the filter's own loop, so the two
  // work side by side rather than one after the other.
  bool CanFuse(bool steady) const { return steady && v_.partials.size() == 1; }
  void RenderThrough(FilterRun& filter, float freq, int n, float* out);

private:
  template <Wave W>
  void Fused(FilterRun& filter, float freq, int n, float* out);
  void FusedNoise(FilterRun& filter, float freq, int n, float* out);
  // White noise, or with a frequency a stepped noise that holds each value for one period.
  void Noise(const float* freq, int n, float* out);

  float Random() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return float(noise_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

  // The next sample of stepped noise, phase ph moving by dt a sample.
  float Stepped(double& ph, double dt) {
    ph += dt;
    if (ph >= 1.0) {
      ph -= 1.0;
      held_ = Random();
    }
    return held_;
  }

  const Voice& v_;
  std::vector<double> phases_;
  uint32_t noise_;
  float held_ = 0.0f;
};

}  // namespace sound
}  // namespace platform
