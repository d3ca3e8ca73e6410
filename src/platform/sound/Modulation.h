#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sound/SineTable.h"

// What the slow changes of a note share: sweeps that glide from one value to
// another, and wobbles worked out at a control rate.
namespace platform {
namespace sound {

constexpr int kControl = 16;  // samples between updates of slow modulations

// A sweep without its own time lasts the note's gate.
inline double SweepSeconds(float sweep, double gateSeconds) {
  return sweep > 0 ? sweep : std::max(gateSeconds, 0.001);
}

// The factor of each of steps equal steps of an exponential glide from `from` to `to`.
inline double GlideFactor(double from, double to, int64_t steps) { return std::pow(to / from, 1.0 / double(steps)); }

// Multiplies x by gain(phase) as phase advances by step a sample. The gain is
// slow next to the sample rate, so it is worked out every kControl samples and
// drawn straight in between.
template <class Gain>
void ApplyControlRate(float* x, int n, double& phase, double step, Gain&& gain) {
  for (int b = 0; b < n; b += kControl) {
    const int end = std::min(n, b + kControl);
    const float from = gain(phase);
    phase = Wrap01(phase + step * (end - b));
    const float slope = (gain(phase) - from) / float(end - b);
    for (int i = b; i < end; ++i) x[i] *= from + slope * float(i - b);
  }
}

}  // namespace sound
}  // namespace platform
