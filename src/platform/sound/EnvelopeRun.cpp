/*
 * Produces a note's loudness curve block by block. Fill walks one running sample position through
 * attack, decay and release; a stage writes its share of the block, moves the position on and
 * leaves its last level, from which the release later starts. Blocks must therefore be filled in
 * order. A held run skips the stages and gives a constant 1.
 */
#include "platform/sound/EnvelopeRun.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace sound {

EnvelopeRun::EnvelopeRun(const Envelope& e, int64_t gate, bool hold) : hold_(hold), gate_(gate), sustain_(e.sustain) {
  attack_ = SampleCount(std::max(e.attack, kMinAttack));
  // Over the decay time the distance to the sustain level shrinks to e^-3, about 5%.
  decayK_ = float(std::exp(-3.0 / (std::max(e.decay, kMinDecay) * kRate)));
  release_ = ReleaseSamples(e);
  releaseK_ = float(std::exp(-4.0 / double(release_)));
}

void EnvelopeRun::Fill(float* out, int n) {
  if (hold_) {
    std::fill(out, out + n, 1.0f);
    return;
  }
  int k = 0;
  while (k < n) {
    float* at = out + k;
    const int left = n - k;
    if (i_ < gate_ && i_ < attack_) k += Attack(at, left);
    else if (i_ < gate_) k += Decay(at, left);
    else k += Release(at, left);
  }
}

int EnvelopeRun::Attack(float* out, int n) {
  const int64_t i0 = i_;
  // A gate shorter than the attack cuts the rise off early.
  const int c = int(std::min<int64_t>(n, std::min(gate_, attack_) - i_));
  const float step = 1.0f / float(attack_);
  for (int k = 0; k < c; ++k) out[k] = float(i0 + k) * step;
  level_ = float(i0 + c - 1) * step;
  i_ += c;
  return c;
}

int EnvelopeRun::Decay(float* out, int n) {
  const int c = int(std::min<int64_t>(n, gate_ - i_));
  const float k0 = decayK_, s = sustain_;
  float d = decay_;
  if (d < 1e-6f) {
    std::fill(out, out + c, s);  // the decay has settled on the sustain level
  } else {
    for (int k = 0; k < c; ++k) {
      d *= k0;
      out[k] = s + (1.0f - s) * d;
    }
  }
  decay_ = d;
  // Fill calls this only before the gate and with room left, so c is at least 1.
  level_ = out[c - 1];
  i_ += c;
  return c;
}

int EnvelopeRun::Release(float* out, int n) {
  // Taken only on the release's first block, before level_ is overwritten below.
  if (i_ == gate_) atGate_ = level_;
  const int64_t into = i_ - gate_;
  const int c = int(std::min<int64_t>(n, std::max<int64_t>(release_ - into, 0)));
  const float step = 1.0f / float(release_);
  const float k0 = releaseK_, from = atGate_;
  float r = rel_;
  for (int k = 0; k < c; ++k) {
    r *= k0;
    // The straight ramp takes the exponential, still about 1.8% at the end, down to zero.
    out[k] = from * r * (1.0f - float(into + k) * step);
  }
  rel_ = r;
  level_ = c > 0 ? out[c - 1] : 0.0f;
  std::fill(out + c, out + n, 0.0f);
  i_ += n;
  return n;
}

}  // namespace sound
}  // namespace platform
