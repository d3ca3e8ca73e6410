#include "platform/sound/VoiceRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sound/EnvelopeRun.h"
#include "platform/sound/FilterRun.h"
#include "platform/sound/Oscillator.h"
#include "platform/sound/Pitch.h"
#include "platform/sound/Tremolo.h"

namespace platform {
namespace sound {
namespace {

constexpr int kBlock = 256;

// A rate rounded to whole cycles per loop, so a held layer ends in the phase it began.
float WholeCycles(float rate, double seconds) {
  if (rate <= 0) return rate;
  return float(std::max(1.0, std::round(rate * seconds)) / seconds);
}

Voice Periodic(Voice v, double seconds) {
  v.freq = WholeCycles(v.freq, seconds);
  v.vibratoRate = WholeCycles(v.vibratoRate, seconds);
  v.tremoloRate = WholeCycles(v.tremoloRate, seconds);
  v.filter.lfoRate = WholeCycles(v.filter.lfoRate, seconds);
  return v;
}

// Adds the first loopN samples of buf to out, with the fade samples past the
// loop's end faded into its start. Noise has uncorrelated ends, which want an
// equal-power fade.
void FoldSeam(const std::vector<float>& buf, int64_t loopN, int64_t fade, bool noisy, float* out) {
  constexpr float kPi = std::numbers::pi_v<float>;
  for (int64_t i = 0; i < fade; ++i) {
    const float w = float(i) / float(fade);
    const float in = noisy ? std::sin(w * kPi / 2) : w;
    const float off = noisy ? std::cos(w * kPi / 2) : 1.0f - w;
    out[i] += buf[i] * in + buf[loopN + i] * off;
  }
  for (int64_t i = fade; i < loopN; ++i) out[i] += buf[i];
}

// The filtered signal of the next n samples, at the pitch they are to have.
void Signal(Pitch& pitch, Oscillator& osc, FilterRun& filter, int n, float* freq, float* sig) {
  const bool steady = pitch.Steady();
  pitch.Fill(freq, n);
  if (osc.CanFuse(steady)) {
    osc.RenderThrough(filter, freq[0], n, sig);
  } else {
    osc.Render(freq, steady, n, sig);
    filter.Process(sig, n);
  }
}

}  // namespace

int64_t RenderVoice(const Voice& v, const SynthEvent& e, int64_t gate, int64_t total, float* dst) {
  Pitch pitch(v, e.freq, e.gate);
  Oscillator osc(v, e.seed);
  FilterRun filter(v.filter, e.gate);
  EnvelopeRun env(v.env, gate, e.hold);
  Tremolo tremolo(v);
  const float amp = v.gain * e.velocity;
  float freq[kBlock], sig[kBlock], level[kBlock];
  for (int64_t b = 0; b < total; b += kBlock) {
    const int n = int(std::min<int64_t>(kBlock, total - b));
    Signal(pitch, osc, filter, n, freq, sig);
    env.Fill(level, n);
    tremolo.Apply(level, n);
    float* out = dst + b;
    for (int i = 0; i < n; ++i) out[i] += sig[i] * level[i] * amp;
    if (env.Silent()) return b + n;
  }
  return total;
}

// The layer is rendered a little past the loop's end and that overhang is
// faded into the start, so the seam is the sound's own continuation.
void RenderHeld(const Voice& voice, SynthEvent e, int64_t loopN, float* out) {
  const double seconds = double(loopN) / kRate;
  const Voice v = Periodic(voice, seconds);
  e.freq = v.freq;
  e.gate = seconds;
  const int64_t fade = std::min<int64_t>(int64_t(0.25 * kRate), loopN / 4);
  std::vector<float> buf(size_t(loopN + fade), 0.0f);
  RenderVoice(v, e, loopN + fade, loopN + fade, buf.data());
  FoldSeam(buf, loopN, fade, v.wave == Wave::Noise, out);
}

}  // namespace sound
}  // namespace platform
