/*
 * Fills blocks with a note's frequency, first the sweep and then the vibrato multiplied in,
 * carrying both on from block to block.
 */
#include "platform/sound/Pitch.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/Modulation.h"

namespace platform {
namespace sound {

Pitch::Pitch(const Voice& v, float freq, double gateSeconds) : freq_(freq) {
  if (v.to > 0 && v.freq > 0) {
    // Keeps the voice's interval: a sweep from 200 to 100, struck at 400, ends at 200.
    end_ = float(freq * v.to / v.freq);
    left_ = SampleCount(SweepSeconds(v.sweep, gateSeconds));
    mul_ = GlideFactor(freq, end_, left_);
  }
  vibDepth_ = float(std::exp2(v.vibratoDepth / 12.0) - 1.0);
  vibStep_ = v.vibratoRate / kRate;
}

void Pitch::Fill(float* out, int n) {
  int i = 0;
  for (; i < n && left_ > 0; ++i, --left_) {
    out[i] = float(freq_);
    // The last step sets the target itself, so rounding from the repeated multiplication does not
    // remain.
    freq_ = left_ == 1 ? end_ : freq_ * mul_;
  }
  std::fill(out + i, out + n, float(freq_));
  if (vibStep_ <= 0) return;
  const float depth = vibDepth_;
  ApplyControlRate(out, n, vibPhase_, vibStep_, [depth](double ph) { return 1.0f + depth * Sin01(ph); });
}

}  // namespace sound
}  // namespace platform
