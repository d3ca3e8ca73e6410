#pragma once
#include <array>
#include <iosfwd>
#include <vector>

namespace app {

// Wall times of every frame's parts, summed up at quit for --frame-stats.
class FrameStats {
public:
  enum Part { Update, Draw, Present, Whole, kParts };

  void Add(Part part, double seconds) { samples_[part].push_back(seconds); }
  size_t Count(Part part) const { return samples_[part].size(); }

  struct Summary {
    size_t count = 0;
    double median = 0, p95 = 0, max = 0;  // seconds
  };
  Summary Summarise(Part part) const;
  // One line a part: "frame update: count 600  median 0.12 ms  p95 0.31 ms  max 2.05 ms".
  void Print(std::ostream& out) const;

private:
  std::array<std::vector<double>, kParts> samples_;
};

}  // namespace app
