#pragma once
#include <algorithm>
#include <cmath>

#include "platform/sound/SineTable.h"
#include "platform/sound/SynthRecipe.h"

// One cycle of each wave, and a partial of a voice added sample by sample.
namespace platform {
namespace sound {

// Smooths the step of a hard edge over one sample so high notes do not alias.
inline float PolyBlep(double t, double dt) {
  if (t < dt) { t /= dt; return float(t + t - t * t - 1.0); }
  if (t > 1.0 - dt) { t = (t - 1.0) / dt; return float(t * t + t + t + 1.0); }
  return 0.0f;
}

template <Wave W>
inline float WaveAt(double t, double dt, float duty) {
  if constexpr (W == Wave::Sine) return Sin01(t);
  if constexpr (W == Wave::Triangle) return float(4.0 * std::fabs(t - 0.5) - 1.0);
  if constexpr (W == Wave::Saw) return float(2.0 * t - 1.0) - PolyBlep(t, dt);
  if constexpr (W == Wave::Square) {
    const float naive = t < duty ? 1.0f : -1.0f;
    return naive + PolyBlep(t, dt) - PolyBlep(Wrap01(t + 1.0 - duty), dt);
  }
  return 0.0f;
}

// Adds the partial at one pitch throughout: two phases a sample apart, each
// stepping two samples, make two short chains instead of one long one.
template <Wave W>
void AddSteadyPartial(const Partial& p, float duty, float freq, int n, double& phase, float* out) {
  // Locals, not members: the writes to out could otherwise alias them and force reloads.
  const double scale = p.ratio / kRate;
  const float gain = p.gain;
  double ph = phase;
  const double dt = std::min(freq * scale, 0.999);
  if (dt >= 0.5) return;  // above Nyquist a partial would only alias
  const double dt2 = dt + dt >= 1.0 ? dt + dt - 1.0 : dt + dt;
  double odd = Wrap01(ph + dt);
  int i = 0;
  for (; i + 1 < n; i += 2) {
    out[i] += gain * WaveAt<W>(ph, dt, duty);
    out[i + 1] += gain * WaveAt<W>(odd, dt, duty);
    ph = Wrap01(ph + dt2);
    odd = Wrap01(odd + dt2);
  }
  if (i < n) {
    out[i] += gain * WaveAt<W>(ph, dt, duty);
    ph = Wrap01(ph + dt);
  }
  phase = ph;
}

// Adds the partial at the pitch of each sample (steady: all of freq is the same).
template <Wave W>
void AddPartial(const Partial& p, float duty, const float* freq, bool steady, int n, double& phase, float* out) {
  if (steady) return AddSteadyPartial<W>(p, duty, freq[0], n, phase, out);
  const double scale = p.ratio / kRate;
  const float gain = p.gain;
  double ph = phase;
  for (int i = 0; i < n; ++i) {
    const double dt = std::min(freq[i] * scale, 0.999);
    if (dt < 0.5) out[i] += gain * WaveAt<W>(ph, dt, duty);
    ph = Wrap01(ph + dt);
  }
  phase = ph;
}

}  // namespace sound
}  // namespace platform
