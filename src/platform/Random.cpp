/*
 * Both draws hand out queued results first, oldest first and without checking them against the
 * bounds, before turning to the engine.
 */
#include "platform/Random.h"

namespace platform {

int Random::Range(int min, int maxExclusive) {
  if (!ints_.empty()) {
    const int v = ints_.front();
    ints_.pop_front();
    return v;
  }
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(engine_);
}

float Random::Range(float min, float max) {
  if (!floats_.empty()) {
    const float v = floats_.front();
    floats_.pop_front();
    return v;
  }
  // Written as a negation so that a NaN bound also returns min instead of reaching the
  // distribution.
  if (!(max > min)) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(engine_);
}

}  // namespace platform
