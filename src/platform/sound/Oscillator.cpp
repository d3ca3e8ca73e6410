/*
 * Makes a voice's raw samples, either into a block of their own or one at a time as the filter
 * asks for them. Render follows a frequency per sample and sums the partials; RenderThrough takes
 * one frequency and uses the first partial alone, so CanFuse should be asked first. Both routes
 * keep phases and noise state in the oscillator, so each block carries on from the last.
 */
#include "platform/sound/Oscillator.h"

#include <algorithm>

#include "platform/sound/FilterRun.h"
#include "platform/sound/Waveforms.h"

namespace platform {
namespace sound {

void Oscillator::Render(const float* freq, bool steady, int n, float* out) {
  std::fill(out, out + n, 0.0f);
  if (v_.wave == Wave::Noise) return Noise(freq, n, out);
  for (size_t k = 0; k < v_.partials.size(); ++k) {
    const Partial& p = v_.partials[k];
    double& ph = phases_[k];
    switch (v_.wave) {
      case Wave::Sine: AddPartial<Wave::Sine>(p, v_.duty, freq, steady, n, ph, out); break;
      case Wave::Square: AddPartial<Wave::Square>(p, v_.duty, freq, steady, n, ph, out); break;
      case Wave::Saw: AddPartial<Wave::Saw>(p, v_.duty, freq, steady, n, ph, out); break;
      case Wave::Triangle: AddPartial<Wave::Triangle>(p, v_.duty, freq, steady, n, ph, out); break;
      case Wave::Noise: break;
    }
  }
}

void Oscillator::RenderThrough(FilterRun& filter, float freq, int n, float* out) {
  switch (v_.wave) {
    case Wave::Sine: return Fused<Wave::Sine>(filter, freq, n, out);
    case Wave::Square: return Fused<Wave::Square>(filter, freq, n, out);
    case Wave::Saw: return Fused<Wave::Saw>(filter, freq, n, out);
    case Wave::Triangle: return Fused<Wave::Triangle>(filter, freq, n, out);
    case Wave::Noise: return FusedNoise(filter, freq, n, out);
  }
}

template <Wave W>
void Oscillator::Fused(FilterRun& filter, float freq, int n, float* out) {
  const Partial p = v_.partials[0];
  const double dt = std::min(freq * p.ratio / kRate, 0.999);
  // From half the sample rate upwards a partial cannot be represented, so it is muted while its
  // phase runs on.
  const float duty = v_.duty, gain = dt < 0.5 ? p.gain : 0.0f;
  double ph = phases_[0];
  filter.Process(out, n, [&](int) {
    const float y = gain * WaveAt<W>(ph, dt, duty);
    ph = Wrap01(ph + dt);
    return y;
  });
  phases_[0] = ph;
}

void Oscillator::FusedNoise(FilterRun& filter, float freq, int n, float* out) {
  if (freq <= 0) return filter.Process(out, n, [&](int) { return Random(); });
  // Stepped takes off only one whole period per sample, so the step must stay below 1. A dt of
  // 0.25 draws a new value every 4 samples.
  const double dt = std::min(freq / kRate, 0.999);
  double ph = phases_[0];
  filter.Process(out, n, [&](int) { return Stepped(ph, dt); });
  phases_[0] = ph;
}

void Oscillator::Noise(const float* freq, int n, float* out) {
  // The first entry decides between white and stepped noise for the whole block.
  if (freq[0] <= 0) {
    for (int i = 0; i < n; ++i) out[i] = Random();
    return;
  }
  // Stepped noise keeps its phase in the first partial's slot, so the voice needs at least one
  // partial.
  double ph = phases_[0];
  for (int i = 0; i < n; ++i) out[i] = Stepped(ph, std::min(freq[i] / kRate, 0.999));
  phases_[0] = ph;
}

}  // namespace sound
}  // namespace platform
