/*
 * Sets up the filter's cutoff sweep and damping before the first block.
 */
#include "platform/sound/FilterRun.h"

#include "platform/sound/Modulation.h"

namespace platform {
namespace sound {

FilterRun::FilterRun(const FilterSpec& s, double gateSeconds) : s_(s), cutoff_(s.cutoff) {
  if (s.to > 0) {
    // Counted in coefficient refreshes, one per kSub samples, not in samples.
    left_ = std::max<int64_t>(1, int64_t(SweepSeconds(s.sweep, gateSeconds) * kRate / kSub));
    mul_ = GlideFactor(s.cutoff, s.to, left_);
  }
  k_ = 1.0f / s.q;
}

}  // namespace sound
}  // namespace platform
