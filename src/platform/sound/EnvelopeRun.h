#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// Attack and decay while the note is held, then a release that reaches silence exactly.
class EnvelopeRun {
public:
  EnvelopeRun(const Envelope& e, int64_t gate, bool hold);

  static int64_t ReleaseSamples(const Envelope& e) { return SampleCount(std::max(e.release, kMinRelease)); }

  void Fill(float* out, int n);

  // A note without sustain that has decayed below -70 dB adds nothing more worth computing.
  bool Silent() const { return !hold_ && sustain_ <= 0 && i_ > attack_ && level_ < 3e-4f; }

private:
  // Each fills the samples up to the end of its stage and returns how many.
  int Attack(float* out, int n);
  int Decay(float* out, int n);
  // The release fills all n, with silence once it is over.
  int Release(float* out, int n);

  bool hold_;
  int64_t gate_, attack_ = 1, release_ = 1, i_ = 0;
  float sustain_, decayK_ = 0.0f, releaseK_ = 0.0f;
  float level_ = 0.0f, decay_ = 1.0f, atGate_ = 0.0f, rel_ = 1.0f;
};

}  // namespace sound
}  // namespace platform
