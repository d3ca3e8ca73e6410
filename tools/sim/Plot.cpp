/*
 * Draws a chart into an image in memory with Cairo and writes it out as a PNG. Fit finds the data
 * range first, and the Axes it returns then turn minutes and values into pixels for the grid, the
 * bands and the lines. Bands are painted before the lines, so one series' spread does not cover
 * another's curve. Colour, line width and font size stay set in the Cairo context, so the helpers
 * set what they need before they draw.
 */
#include "sim/Plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace sim {

namespace {

constexpr int kWidth = 960, kHeight = 540;
// The margins leave a plot area of 836 by 420 pixels: 960 - 96 - 28 and 540 - 56 - 64.
constexpr double kLeft = 96, kRight = 28, kTop = 56, kBottom = 64;

// The game's own palette: night-blue panel, secondary text, row lines.
void Rgb(cairo_t* cr, unsigned hex, double alpha = 1.0) {
  // Cairo takes channels from 0 to 1, so 0x26324A becomes 38, 50 and 74, each divided by 255.
  cairo_set_source_rgba(cr, ((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, alpha);
}

// Maps data to pixels. x0 lands at 96 and x1 at 932; y0 lands at 476 and y1 at 56, because Cairo's
// y grows downwards. Both spans must be above zero, which Fit sees to.
struct Axes {
  double x0, x1, y0, y1;  // data range (y in log10 when logY)
  bool logY;
  double X(double minute) const { return kLeft + (minute - x0) / (x1 - x0) * (kWidth - kLeft - kRight); }
  double Y(double v) const {
    // Zero has no logarithm. Raised to 1e-300 it maps far below the plot instead of to infinity,
    // so a band whose low edge is 0 can still be drawn.
    const double t = logY ? std::log10(std::max(v, 1e-300)) : v;
    return kHeight - kBottom - (t - y0) / (y1 - y0) * (kHeight - kTop - kBottom);
  }
};

Axes Fit(const Chart& chart) {
  // y starts inside out, so the first usable value replaces both ends. x runs from 0 to at least
  // 1, which keeps its span above zero for a chart without data.
  Axes a{0, 1, std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), chart.logY};
  for (const Series& s : chart.series) {
    // The last entry is taken as the largest, so minutes must be in rising order.
    if (!s.minutes.empty()) a.x1 = std::max(a.x1, s.minutes.back());
    auto take = [&](double v) {
      if (!std::isfinite(v) || (a.logY && v <= 0)) return;
      const double t = a.logY ? std::log10(v) : v;
      a.y0 = std::min(a.y0, t);
      a.y1 = std::max(a.y1, t);
    };
    for (double v : s.values) take(v);
    for (double v : s.low) take(v);
    for (double v : s.high) take(v);
  }
  // Still inside out means that no usable value was found.
  if (a.y0 > a.y1) a.y0 = 0, a.y1 = 1;
  // A log axis is widened to whole decades: values from 30 to 4000 give 1 to 4. If the values are
  // all 100, both ends are 2 and the top is raised to 3.
  if (a.logY) a.y0 = std::floor(a.y0), a.y1 = std::max(std::ceil(a.y1), a.y0 + 1);
  else if (a.y1 - a.y0 < 1e-12) a.y1 = a.y0 + 1;
  // A linear axis takes in zero, so that heights can be compared with each other.
  if (!a.logY) a.y0 = std::min(a.y0, 0.0);
  return a;
}

void Text(cairo_t* cr, double x, double y, const std::string& text, double size, unsigned colour, double alignX) {
  // The size must be set before measuring, because the extents depend on it. alignX is the share
  // of the width that lies left of x: 0 starts the text there, 0.5 centres it and 1 ends it there.
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  Rgb(cr, colour);
  cairo_move_to(cr, x - ext.width * alignX, y);
  cairo_show_text(cr, text.c_str());
}

// The smallest of 1, 2, 5, 10, 20, 50 … that cuts the span into at most `most` steps.
double NiceStep(double span, int most) {
  // For a span of 30 and at most 8 steps, 1 gives 30 steps, 2 gives 15 and 5 gives 6, so the
  // answer is 5.
  for (double decade = 1;; decade *= 10)
    for (double f : {1.0, 2.0, 5.0})
      if (span / (f * decade) <= most) return f * decade;
}

std::string Number(double v) {
  char buf[32];
  // Very large and very small numbers are shortened to fit beside the axis: 300000 becomes 3e+05
  // and 0.005 becomes 5e-03.
  if (std::fabs(v) >= 1e5 || (v != 0 && std::fabs(v) < 1e-2)) std::snprintf(buf, sizeof buf, "%.0e", v);
  else std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

void Grid(cairo_t* cr, const Axes& a, const Chart& chart) {
  cairo_set_line_width(cr, 1);
  // y: every decade on a log scale, else about six steps.
  const double span = a.y1 - a.y0;
  // Log steps are whole decades: a span of 6 gives a step of 1, and a span of 20 gives 3.
  const double step = a.logY ? std::max(1.0, std::ceil(span / 8)) : std::pow(10, std::floor(std::log10(span / 5)));
  // Starts at the first multiple of the step inside the range. The small allowance keeps the top
  // line when rounding pushes t slightly past it.
  for (double t = std::ceil(a.y0 / step) * step; t <= a.y1 + 1e-9; t += step) {
    const double v = a.logY ? std::pow(10, t) : t;
    const double y = a.Y(v);
    Rgb(cr, 0x26324A);
    cairo_move_to(cr, kLeft, y);
    cairo_line_to(cr, kWidth - kRight, y);
    cairo_stroke(cr);
    Text(cr, kLeft - 10, y + 5, a.logY ? "1e" + std::to_string(int(t)) : Number(v), 14, 0xB8C4D9, 1.0);
  }
  // x: hours, or minutes for a short run.
  const double hours = a.x1 / 60.0;
  const bool inHours = hours >= 2;
  const double unit = inHours ? 60.0 : 1.0;
  const double total = a.x1 / unit;
  // A run of 90 minutes is below two hours, so it is marked in minutes, with a step of 20.
  const double xstep = NiceStep(total, 8);
  for (double t = 0; t <= total + 1e-9; t += xstep) {
    const double x = a.X(t * unit);
    Rgb(cr, 0x26324A);
    cairo_move_to(cr, x, kTop);
    cairo_line_to(cr, x, kHeight - kBottom);
    cairo_stroke(cr);
    Text(cr, x, kHeight - kBottom + 22, Number(t), 14, 0xB8C4D9, 0.5);
  }
  Text(cr, (kLeft + kWidth - kRight) / 2, kHeight - 16, inHours ? "game time (hours)" : "game time (minutes)", 15,
       0xB8C4D9, 0.5);
  // The origin moves to the label's place before the quarter turn, so the text turns about its own
  // middle. The restore brings back upright coordinates for what is drawn next.
  cairo_save(cr);
  cairo_translate(cr, 22, (kTop + kHeight - kBottom) / 2);
  cairo_rotate(cr, -M_PI / 2);
  Text(cr, 0, 0, chart.yLabel + (chart.logY ? " (log)" : ""), 15, 0xB8C4D9, 0.5);
  cairo_restore(cr);
}

void Band(cairo_t* cr, const Axes& a, const Series& s) {
  if (s.low.size() != s.values.size() || s.high.size() != s.values.size() || s.values.empty()) return;
  // Goes along the high edge and back along the low one, which makes a closed outline. With no
  // current point, the first cairo_line_to acts as a move.
  for (size_t i = 0; i < s.values.size(); ++i) cairo_line_to(cr, a.X(s.minutes[i]), a.Y(s.high[i]));
  for (size_t i = s.values.size(); i-- > 0;) cairo_line_to(cr, a.X(s.minutes[i]), a.Y(s.low[i]));
  cairo_close_path(cr);
  Rgb(cr, s.colour, 0.22);
  cairo_fill(cr);
}

void Line(cairo_t* cr, const Axes& a, const Series& s) {
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  bool started = false;
  for (size_t i = 0; i < s.values.size(); ++i) {
    // A value that cannot be placed breaks the curve, and the next good one starts a new piece
    // rather than being joined across the gap.
    if (!std::isfinite(s.values[i]) || (a.logY && s.values[i] <= 0)) { started = false; continue; }
    const double x = a.X(s.minutes[i]), y = a.Y(s.values[i]);
    if (started) cairo_line_to(cr, x, y);
    else cairo_move_to(cr, x, y);
    started = true;
  }
  Rgb(cr, s.colour);
  cairo_stroke(cr);
}

}  // namespace

std::string DrawChart(const Chart& chart, const std::string& pngPath) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight), cairo_surface_destroy);
  // Declared after the surface, so it is destroyed before the surface it draws on.
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = context.get();
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  Rgb(cr, 0x1C2536);
  cairo_paint(cr);
  const Axes a = Fit(chart);
  Grid(cr, a, chart);
  for (const Series& s : chart.series) Band(cr, a, s);
  for (const Series& s : chart.series) Line(cr, a, s);
  Text(cr, kLeft, 34, chart.title, 22, 0xFFFFFF, 0.0);
  // Labels are placed from the right edge inwards, last series first, so they read in series order
  // from left to right, 24 pixels apart.
  double legendX = kWidth - kRight;
  for (auto it = chart.series.rbegin(); it != chart.series.rend(); ++it) {
    cairo_set_font_size(cr, 15);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, it->label.c_str(), &ext);
    legendX -= ext.width;
    Text(cr, legendX, 34, it->label, 15, it->colour, 0.0);
    legendX -= 24;
  }
  if (cairo_surface_write_to_png(surface.get(), pngPath.c_str()) != CAIRO_STATUS_SUCCESS)
    return pngPath + ": the picture cannot be written";
  return "";
}

}  // namespace sim
