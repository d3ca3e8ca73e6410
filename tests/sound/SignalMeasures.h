#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Plain measurements of 16-bit sample runs, for judging rendered sound.
namespace signal_measures {

inline int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t x : s) peak = std::max(peak, std::abs(int(x)));
  return peak;
}

// Root mean square as a fraction of full scale.
inline double Rms(const std::vector<int16_t>& s) {
  if (s.empty()) return 0.0;
  double sum = 0.0;
  for (int16_t x : s) sum += double(x) * x;
  return std::sqrt(sum / double(s.size())) / 32768.0;
}

// The largest jump between neighbouring samples inside the run.
inline int MaxStep(const std::vector<int16_t>& s) {
  int step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(int(s[i]) - int(s[i - 1])));
  return step;
}

// The jump a loop makes when its last sample is followed by its first.
inline int SeamStep(const std::vector<int16_t>& s) {
  return s.empty() ? 0 : std::abs(int(s.front()) - int(s.back()));
}

// Upward zero crossings per second over [from, to) samples: the pitch of a plain tone.
inline double CrossingsPerSecond(const std::vector<int16_t>& s, size_t from, size_t to, int rate) {
  to = std::min(to, s.size());
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  return to > from ? crossings * double(rate) / double(to - from) : 0.0;
}

}  // namespace signal_measures
