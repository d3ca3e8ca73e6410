#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/sound/SineTable.h"
#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// A state-variable filter whose cutoff may sweep and wobble; coefficients are
// refreshed every few samples, which is far below what an ear can follow.
class FilterRun {
public:
  FilterRun(const FilterSpec& s, double gateSeconds);

  // Filters n samples taken from source(i) into out.
  template <class Source>
  void Process(float* out, int n, Source&& source) {
    switch (s_.type) {
      case FilterType::LowPass: return Run<FilterType::LowPass>(out, n, source);
      case FilterType::HighPass: return Run<FilterType::HighPass>(out, n, source);
      case FilterType::BandPass: return Run<FilterType::BandPass>(out, n, source);
      case FilterType::None:
        for (int i = 0; i < n; ++i) out[i] = source(i);
        return;
    }
  }

  void Process(float* io, int n) {
    if (s_.type != FilterType::None) Process(io, n, [io](int i) { return io[i]; });
  }

private:
  static constexpr int kSub = 32;

  // Defined here, beside Run, which calls it every kSub samples.
  void Coefficients() {
    const bool moving = s_.lfoRate > 0 || left_ > 0;
    if (!moving && a1_ != 0) return;  // a still filter keeps the coefficients it started with
    double fc = cutoff_;
    if (s_.lfoRate > 0) {
      fc *= std::exp2(s_.lfoDepth * Sin01(lfoPhase_));
      lfoPhase_ = Wrap01(lfoPhase_ + s_.lfoRate * kSub / kRate);
    }
    if (left_ > 0) {
      --left_;
      cutoff_ *= mul_;
    }
    fc = std::clamp(fc, 10.0, 0.45 * kRate);
    const float g = float(std::tan(std::numbers::pi_v<float> * fc / kRate));
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  template <FilterType T, class Source>
  void Run(float* out, int n, Source& source) {
    for (int b = 0; b < n; b += kSub) {
      Coefficients();
      const int end = std::min(n, b + kSub);
      // The filter's two states written as one 2x2 update, which keeps the
      // chain from one sample to the next short; the outputs come off the side.
      const float a1 = a1_, a2 = a2_, a3 = a3_, k = k_;
      const float m11 = 2 * a1 - 1, m12 = -2 * a2, m21 = 2 * a2, m22 = 1 - 2 * a3, b1 = 2 * a2, b2 = 2 * a3;
      float ic1 = ic1_, ic2 = ic2_;
      for (int i = b; i < end; ++i) {
        const float x = source(i);
        const float v1 = a1 * ic1 + a2 * (x - ic2);
        const float v2 = ic2 + a2 * ic1 + a3 * (x - ic2);
        const float n1 = (m11 * ic1 + b1 * x) + m12 * ic2;
        const float n2 = (m22 * ic2 + b2 * x) + m21 * ic1;
        ic1 = n1;
        ic2 = n2;
        if constexpr (T == FilterType::LowPass) out[i] = v2;
        if constexpr (T == FilterType::HighPass) out[i] = x - k * v1 - v2;
        if constexpr (T == FilterType::BandPass) out[i] = k * v1;
      }
      ic1_ = ic1;
      ic2_ = ic2;
    }
  }

  FilterSpec s_;
  double cutoff_;
  int64_t left_ = 0;
  double mul_ = 1.0, lfoPhase_ = 0.0;
  float k_, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

}  // namespace sound
}  // namespace platform
