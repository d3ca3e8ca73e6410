/*
 * Sums up the collected frame times as count, median, 95th percentile and maximum for each part.
 * Samples stay in seconds until Print turns them into milliseconds, and a part without samples
 * prints zeros.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace app {

namespace {

// The nearest-rank percentile of sorted samples.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  // With 10 samples and p 95 the rank is ceil(9.5) = 10, so index 9; the clamp keeps the index
  // inside the list.
  const size_t rank = size_t(std::ceil(p / 100.0 * double(sorted.size())));
  return sorted[std::clamp(rank, size_t(1), sorted.size()) - 1];
}

}  // namespace

FrameStats::Summary FrameStats::Summarise(Part part) const {
  std::vector<double> sorted = samples_[part];
  std::sort(sorted.begin(), sorted.end());
  Summary s;
  s.count = sorted.size();
  if (sorted.empty()) return s;
  const size_t n = sorted.size();
  s.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
  s.p95 = Percentile(sorted, 95.0);
  s.max = sorted.back();
  return s;
}

void FrameStats::Print(std::ostream& out) const {
  // The names must stay in the order of the Part enum, whose values index them.
  static constexpr const char* kNames[kParts] = {"update", "draw", "present", "frame"};
  for (int part = 0; part < kParts; ++part) {
    const Summary s = Summarise(Part(part));
    char line[160];
    std::snprintf(line, sizeof line, "frame-stats %-8s count %zu  median %.3f ms  p95 %.3f ms  max %.3f ms\n",
                  kNames[part], s.count, s.median * 1e3, s.p95 * 1e3, s.max * 1e3);
    out << line;
  }
}

}  // namespace app
