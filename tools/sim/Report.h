#pragma once
#include <string>
#include <vector>

#include "sim/Timeline.h"

namespace sim {

struct RunInfo {
  std::string policy;
  double hours = 0;
  unsigned long long seed = 0;
  int runs = 1;
  double wallSeconds = 0;
};

// The charts of a run (or of a sweep: the median line in a band from the lowest to the
// highest run) as PNGs in dir, and index.html showing them with the milestone table.
// `runs` holds one timeline per run. Returns "" or what failed.
std::string WriteReport(const std::string& dir, const RunInfo& info, const std::vector<Timeline>& runs);

}  // namespace sim
