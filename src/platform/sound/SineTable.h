#pragma once
#include <array>
#include <cmath>
#include <numbers>

// The cheap periodic functions every modulation and the sine wave run on.
namespace platform {
namespace sound {

constexpr int kSineSize = 4096;

inline const std::array<float, kSineSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[i] = float(std::sin(2.0 * std::numbers::pi * i / kSineSize));
    return t;
  }();
  return table;
}

// sin(2 pi phase) for phase in [0, 1).
inline float Sin01(double phase) {
  static const auto& t = SineTable();
  const double x = phase * kSineSize;
  const int i = int(x);
  const float fr = float(x - i);
  return t[i] + (t[i + 1] - t[i]) * fr;
}

// Every step added to a phase is below one cycle, so one subtraction wraps it.
inline double Wrap01(double ph) { return ph >= 1.0 ? ph - 1.0 : ph; }

}  // namespace sound
}  // namespace platform
