#pragma once
#include <string>
#include <vector>

namespace sim {

// One line of a chart over game time, with an optional band around it (the spread of a
// sweep: its lowest and highest run).
struct Series {
  std::string label;
  std::vector<double> minutes;
  std::vector<double> values;
  std::vector<double> low, high;  // empty, or as long as values
  unsigned colour = 0x3D8BFF;
};

struct Chart {
  std::string title;
  std::string yLabel;
  bool logY = false;
  std::vector<Series> series;
};

// Draws the chart as a PNG (Cairo). Returns "" or what went wrong.
std::string DrawChart(const Chart& chart, const std::string& pngPath);

}  // namespace sim
