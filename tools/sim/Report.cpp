/*
 * Turns the timelines of one or several runs into chart images and a page that shows them.
 * WriteReport goes through the chart list, has Combine merge the same quantity from the runs into
 * one line, and hands each finished chart to DrawChart. The milestone table takes a separate path,
 * straight from the timelines' milestones to HTML. The page is written last, so a chart that fails
 * ends the report before index.html is touched.
 */
#include "sim/Report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "sim/Plot.h"

namespace sim {

namespace {

using Pick = std::function<double(const Sample&)>;

struct ChartSpec {
  const char* file;
  const char* title;
  const char* yLabel;
  bool logY;
  std::vector<std::pair<const char*, Pick>> lines;
};

// Picked by a line's position in its chart, modulo 5, so the divisor in WriteReport has to change
// along with the number of colours here.
const unsigned kColours[] = {0xFFD23F, 0x5EE6FF, 0x9CFF57, 0xFF6B6B, 0x3D8BFF};

// The three race counters are drawn less one, so a counter of 1 shows as 0 and a counter of 4 as
// 3.
std::vector<ChartSpec> Specs() {
  return {
      {"gold.png", "Gold over time", "gold", true, {{"gold", [](const Sample& s) { return s.gold; }}}},
      {"level.png", "Player level", "level", false, {{"level", [](const Sample& s) { return double(s.level); }}}},
      {"speed.png", "Running speed (speed sum)", "speed sum", true,
       {{"speed sum", [](const Sample& s) { return s.speedSum; }}}},
      {"goal.png", "Goal level and races", "level", false,
       {{"goal level", [](const Sample& s) { return double(s.goalLevel); }},
        {"race", [](const Sample& s) { return double(s.challengeLv - 1); }},
        {"distance race", [](const Sample& s) { return double(s.distanceChallengeLv - 1); }},
        {"water race", [](const Sample& s) { return double(s.waterChallengeLv - 1); }}}},
      {"reward.png", "Gold per goal", "gold", true,
       {{"gold per goal", [](const Sample& s) { return s.goldRewardSum; }}}},
  };
}

// Takes a copy, so sorting leaves the caller's order alone. The list must hold at least one value.
// {9, 1, 4} gives 4, and {1, 2, 4, 9} gives (2 + 4) / 2 = 3.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One line of the chart from every run: the median, and the band when there are several.
Series Combine(const std::vector<Timeline>& runs, const char* label, const Pick& pick, unsigned colour) {
  Series s;
  s.label = label;
  s.colour = colour;
  // Only rows that every run has are merged: runs of 61 and 40 rows give a line of 40. With no
  // runs the count stays 0, so the loop below does not reach runs.front().
  size_t rows = runs.empty() ? 0 : runs.front().Rows().size();
  for (const Timeline& t : runs) rows = std::min(rows, t.Rows().size());
  for (size_t i = 0; i < rows; ++i) {
    std::vector<double> at;
    for (const Timeline& t : runs) at.push_back(pick(t.Rows()[i]));
    // Rows are matched by index and the first run supplies the minute, so the runs must have been
    // sampled at the same minutes.
    s.minutes.push_back(runs.front().Rows()[i].minute);
    s.values.push_back(Median(at));
    // A single run leaves low and high empty, as it has no spread to show.
    if (runs.size() > 1) {
      s.low.push_back(*std::min_element(at.begin(), at.end()));
      s.high.push_back(*std::max_element(at.begin(), at.end()));
    }
  }
  return s;
}

std::string Clock(double minutes) {
  std::ostringstream out;
  // Rounding comes before the split into hours and minutes, so 119.6 becomes 2 h 0 min and not 1 h
  // 60 min.
  const long m = std::lround(minutes);
  out << m / 60 << " h " << m % 60 << " min";
  return out.str();
}

// The milestones worth a row: every goal, race and grade step, and the levels of note.
bool Notable(const Timeline::Milestone& m) {
  if (m.what != "level") return true;
  // Levels 7, 40 and 300 pass; 15 and 150 do not.
  return m.value <= 10 || (m.value <= 100 && m.value % 10 == 0) || m.value % 100 == 0;
}

// The nested maps sort the rows by name, then by value. A timeline holds a given milestone once,
// so the number of minutes is also the number of runs that got there. The median covers only those
// runs: 10, 12 and 20 minutes out of five runs give 12 min and "3 of 5".
std::string MilestoneTable(const std::vector<Timeline>& runs) {
  // what -> value -> minutes of each run that reached it.
  std::map<std::string, std::map<int, std::vector<double>>> reached;
  for (const Timeline& t : runs)
    for (const Timeline::Milestone& m : t.Milestones())
      if (Notable(m)) reached[m.what][m.value].push_back(m.minute);
  std::ostringstream html;
  html << "<table><tr><th>milestone</th><th>value</th><th>reached at (median)</th><th>runs</th></tr>\n";
  for (auto& [what, values] : reached)
    for (auto& [value, minutes] : values)
      html << "<tr><td>" << what << "</td><td>" << value << "</td><td>" << Clock(Median(minutes)) << "</td><td>"
           << minutes.size() << " of " << runs.size() << "</td></tr>\n";
  html << "</table>\n";
  return html.str();
}

}  // namespace

std::string WriteReport(const std::string& dir, const RunInfo& info, const std::vector<Timeline>& runs) {
  std::ostringstream charts;
  for (const ChartSpec& spec : Specs()) {
    Chart chart{spec.title, spec.yLabel, spec.logY, {}};
    for (size_t i = 0; i < spec.lines.size(); ++i)
      chart.series.push_back(Combine(runs, spec.lines[i].first, spec.lines[i].second, kColours[i % 5]));
    if (std::string fault = DrawChart(chart, dir + "/" + spec.file); !fault.empty()) return fault;
    // The image is named without dir, since index.html lies in the same folder.
    charts << "<figure><img src=\"" << spec.file << "\" alt=\"" << spec.title << "\"></figure>\n";
  }
  std::ofstream html(dir + "/index.html", std::ios::trunc);
  html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Stride economy: " << info.policy
       << "</title>\n<style>body{background:#0F1522;color:#FFFFFF;font-family:'Noto Sans',sans-serif;margin:32px}"
          "h1{font-size:28px}p{color:#B8C4D9}figure{margin:16px 0}img{max-width:100%;border-radius:12px}"
          "table{border-collapse:collapse;background:#1C2536;border-radius:12px}td,th{padding:6px 16px;"
          "border-bottom:1px solid #26324A;text-align:left}th{color:#B8C4D9}</style></head><body>\n"
       << "<h1>Stride economy simulation</h1>\n<p>Policy <b>" << info.policy << "</b>, " << info.hours
       << " h of game time, seed " << info.seed << (info.runs > 1 ? ", " + std::to_string(info.runs) + " runs (median line, band from lowest to highest)" : "")
       << "; simulated in " << info.wallSeconds << " s.</p>\n"
       << charts.str() << "<h2>Milestones</h2>\n" << MilestoneTable(runs) << "</body></html>\n";
  // Once the stream has failed, as when the file could not be opened, later output is skipped and
  // the failure stays set, so one test after the writing is enough.
  if (!html) return dir + "/index.html cannot be written";
  return "";
}

}  // namespace sim
