/*
 * Turns a grade template, an SVG text with placeholders, into the drawing of one grade.
 * InstantiateGradeSvg gets the main colour, its darker shade and the emblem from GradeLook and
 * puts them in place of the tokens. For the emblem, RecipeFor picks the pieces from the grade
 * number and DrawMark stacks their SVG fragments from back to front around a common centre at 0,
 * 0. A bad grade or a leftover placeholder throws.
 */
#include "platform/ArtTemplate.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace platform {
namespace {

struct Rgb {
  int r, g, b;
};

// The item table's grade-pair colours; E to B share the first, then each pair
// of grades (A and AA, S and SS, ...) shares the next.
constexpr Rgb kPairColour[12] = {
    {255, 159, 78},  {180, 255, 78}, {78, 170, 255},  {255, 121, 112},
    {255, 255, 255}, {201, 133, 245}, {203, 145, 102}, {255, 245, 103},
    {134, 255, 232}, {104, 100, 255}, {255, 83, 83},   {115, 255, 47}};

// Shadows lean toward the panel navy so every tint darkens the same way.
constexpr Rgb kNavy = {28, 37, 54};
constexpr double kShadeMix = 0.28;

constexpr const char* kInk = "#1C2536";
constexpr const char* kGold = "#FFD23F";
constexpr const char* kWhite = "#FFFFFF";
constexpr double kPi = 3.14159265358979323846;

// Grades 0 to 3 give index 0, 4 and 5 give 1, and 25 gives 25 / 2 - 1 = 11, the last entry. Grade
// 26 would read past the table, so more grades need more colours.
Rgb GradeColour(int grade) { return kPairColour[grade < 4 ? 0 : grade / 2 - 1]; }

// Moves each channel 28% of the way to navy: 255, 159, 78 becomes 191, 125, 71.
Rgb Shade(Rgb c) {
  auto mix = [](int from, int to) {
    return static_cast<int>(std::lround(from + (to - from) * kShadeMix));
  };
  return {mix(c.r, kNavy.r), mix(c.g, kNavy.g), mix(c.b, kNavy.b)};
}

std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// Short decimal text: two places at most, no trailing zeros, no "-0".
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  // The point stops the trimming, so 100.00 ends as 100 and not 1, and 12.50 as 12.5.
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Point(double x, double y) { return Num(x) + " " + Num(y); }

// What a grade's emblem is made of. Each step up the ladder adds one piece,
// and the second grade of a pair always carries one more star than the first.
struct MarkRecipe {
  // RecipeFor sets chevrons or stars, not both; with neither, as at grade 0, DrawMark returns no
  // emblem.
  int chevrons = 0;
  int stars = 0;
  bool disc = false;
  bool shield = false;
  bool rim = false;
  bool wings = false;
  bool bigWings = false;
  bool glow = false;
  bool crown = false;
  bool jewels = false;
  bool rays = false;
  bool rainbow = false;
};

MarkRecipe RecipeFor(int grade) {
  MarkRecipe m;
  if (grade <= 3) {
    m.chevrons = grade;
    return m;
  }
  // Odd grades get the second star: 4 has one, 5 has two. From 24 one more is added, so 24 has two
  // and 25 has three.
  m.stars = (grade % 2 == 1 ? 2 : 1) + (grade >= 24 ? 1 : 0);
  m.shield = grade >= 10;
  m.disc = grade >= 6 && !m.shield;
  m.rim = grade >= 8;
  m.wings = grade >= 12;
  m.glow = grade >= 14;
  m.crown = grade >= 16;
  m.rays = grade >= 18;
  m.bigWings = grade >= 20;
  m.jewels = grade >= 22;
  m.rainbow = grade >= 24;
  return m;
}

std::string Chevrons(int count) {
  std::string back, front;
  for (int i = 0; i < count; ++i) {
    // Centres the stack on 0: three chevrons sit at -20, 0 and 20, two at -10 and 10.
    const double y = (i - (count - 1) / 2.0) * 20.0;
    const std::string d = std::string("M") + Point(-26, y + 10) + " L" + Point(0, y - 7) + " L" + Point(26, y + 10);
    back += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + kInk +
            "\" stroke-width=\"17\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    front += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + kWhite +
             "\" stroke-width=\"8\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
  }
  return back + front;
}

std::string Star(double cx, double cy, double r) {
  std::string d;
  // Ten corners 36 degrees apart alternate between the tip radius and 0.48 of it. In SVG y grows
  // downward, so starting at -90 degrees puts the first tip at the top.
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? r : r * 0.48;
    const double a = -kPi / 2 + i * kPi / 5;
    d += (i == 0 ? "M" : " L") + Point(cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  return "<path d=\"" + d + " Z\" fill=\"" + kGold + "\" stroke=\"" + kInk +
         "\" stroke-width=\"5\" stroke-linejoin=\"round\"/>";
}

std::string Stars(int count, bool onBadge) {
  // Without a badge any count but one draws two stars; three come only at grade 25, which has the
  // shield.
  if (!onBadge) {
    if (count == 1) return Star(0, 2, 32);
    return Star(-23, 4, 23) + Star(23, 4, 23);
  }
  if (count == 1) return Star(0, 1, 18);
  if (count == 2) return Star(-12.5, 1, 13.5) + Star(12.5, 1, 13.5);
  return Star(0, -8, 11.5) + Star(-12, 9, 10.5) + Star(12, 9, 10.5);
}

std::string Badge(const MarkRecipe& m) {
  // The tag stays open here, because each of the two uses below adds its own stroke and closes it.
  const std::string shape =
      m.shield ? "<path d=\"M0 -31 L27 -22 L25 5 C21 19 11 27 0 33 C-11 27 -21 19 -25 5 L-27 -22 Z\""
               : "<circle cx=\"0\" cy=\"0\" r=\"28\"";
  const std::string inner = m.rim ? kGold : kWhite;
  return shape + " fill=\"" + kInk + "\" stroke=\"" + kInk + "\" stroke-width=\"14\" stroke-linejoin=\"round\"/>" +
         shape + " fill=\"" + kInk + "\" stroke=\"" + inner + "\" stroke-width=\"6\" stroke-linejoin=\"round\"/>";
}

std::string Wing(double scale, const char* fill) {
  const std::string d =
      "M-20 -12 C-28 -30 -46 -34 -56 -25 Q-52 -15 -45 -13 Q-54 -5 -45 -1 Q-50 8 -37 8 Q-28 8 -20 5 Z";
  auto side = [&](double sx) {
    return "<path transform=\"scale(" + Num(sx) + " " + Num(scale) + ")\" d=\"" + d + "\" fill=\"" + fill +
           "\" stroke=\"" + kInk + "\" stroke-width=\"5\" stroke-linejoin=\"round\"/>";
  };
  // The path draws the left wing; a negative x scale mirrors it to the right.
  return side(scale) + side(-scale);
}

std::string Wings(const MarkRecipe& m) {
  std::string s;
  // Gold wings go first at full size, so the white ones at 0.82 leave a gold edge showing.
  if (m.bigWings) s += Wing(1.0, kGold);
  s += Wing(m.bigWings ? 0.82 : 1.0, kWhite);
  return s;
}

// The glow fades to nothing at radius 50, the circle's edge, so no rim shows. The id is fixed, so
// a template must not use gradeGlow for something else.
std::string Glow() {
  return "<defs><radialGradient id=\"gradeGlow\" cx=\"0\" cy=\"0\" r=\"50\" gradientUnits=\"userSpaceOnUse\">"
         "<stop offset=\"0\" stop-color=\"#FFF7C2\" stop-opacity=\"0.95\"/>"
         "<stop offset=\"0.55\" stop-color=\"#FFE066\" stop-opacity=\"0.5\"/>"
         "<stop offset=\"1\" stop-color=\"#FFD23F\" stop-opacity=\"0\"/></radialGradient></defs>"
         "<circle cx=\"0\" cy=\"0\" r=\"50\" fill=\"url(#gradeGlow)\"/>";
}

std::string Rays(bool rainbow) {
  static const char* kRainbow[6] = {"#FF6B6B", "#FFC531", "#9CFF57", "#5EE6FF", "#3D8BFF", "#C985F5"};
  std::string s;
  for (int i = 0; i < 16; ++i) {
    const double a = (i + 0.5) * kPi / 8;
    const double half = kPi / 26;
    const std::string d = std::string("M") + Point(30 * std::cos(a - half), 30 * std::sin(a - half)) + " L" +
                          Point(56 * std::cos(a), 56 * std::sin(a)) + " L" +
                          Point(30 * std::cos(a + half), 30 * std::sin(a + half)) + " Z";
    // Sixteen rays over six colours end on index 3 next to index 0, so no two neighbours match.
    s += "<path d=\"" + d + "\" fill=\"" + (rainbow ? kRainbow[i % 6] : kGold) + "\" stroke=\"" + kInk +
         "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
  }
  return s;
}

std::string Crown(bool jewels) {
  std::string s = std::string("<path d=\"M-20 -25 L-23 -47 L-11 -36 L0 -52 L11 -36 L23 -47 L20 -25 Z\" fill=\"") +
                  kGold + "\" stroke=\"" + kInk + "\" stroke-width=\"5\" stroke-linejoin=\"round\"/>";
  const char* centre = jewels ? "#FF4F6D" : kWhite;
  const char* sides = jewels ? "#5EE6FF" : kWhite;
  s += std::string("<circle cx=\"0\" cy=\"-32\" r=\"4.5\" fill=\"") + centre + "\"/>";
  s += std::string("<circle cx=\"-12\" cy=\"-30\" r=\"3.5\" fill=\"") + sides + "\"/>";
  s += std::string("<circle cx=\"12\" cy=\"-30\" r=\"3.5\" fill=\"") + sides + "\"/>";
  return s;
}

std::string DrawMark(const MarkRecipe& m) {
  if (m.chevrons > 0) return Chevrons(m.chevrons);
  if (m.stars == 0) return "";
  const bool badge = m.disc || m.shield;
  std::string s;
  // SVG paints in document order, so this order is the layering: rays at the back, stars over the
  // badge, crown on top.
  if (m.rays) s += Rays(m.rainbow);
  if (m.glow) s += Glow();
  if (m.wings) s += Wings(m);
  if (badge) s += Badge(m);
  s += Stars(m.stars, badge);
  if (m.crown) s += Crown(m.jewels);
  return s;
}

// ArtLibrary::SvgOf catches this exception and reports it as a fault, so the sprite is drawn as a
// placeholder.
void CheckGrade(int grade) {
  if (grade < 0 || grade >= kGradeCount)
    throw std::out_of_range("grade " + std::to_string(grade) + " is outside 0.." +
                            std::to_string(kGradeCount - 1));
}

void ReplaceAll(std::string& text, const std::string& token, const std::string& value) {
  // The search goes on behind the inserted value, so a value that holds the token is not expanded
  // again. The token must not be empty, or the loop would not end.
  for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
}

}  // namespace

GradeStyle GradeLook(int grade) {
  CheckGrade(grade);
  const Rgb main = GradeColour(grade);
  return {Hex(main), Hex(Shade(main)), DrawMark(RecipeFor(grade))};
}

// The bare prefix is enough, so a misspelt placeholder also counts as a template and is then
// refused by InstantiateGradeSvg.
bool IsGradeTemplate(const std::string& svg) {
  return svg.find("#GRADE") != std::string::npos || svg.find(kGradeMarkToken) != std::string::npos;
}

std::string InstantiateGradeSvg(const std::string& svgTemplate, int grade) {
  const GradeStyle look = GradeLook(grade);
  std::string svg = svgTemplate;
  ReplaceAll(svg, kGradeMainToken, look.main);
  ReplaceAll(svg, kGradeShadeToken, look.shade);
  ReplaceAll(svg, kGradeMarkToken, look.mark);
  if (const auto left = svg.find("#GRADE"); left != std::string::npos) {
    // Starts behind the hash, which is not alphanumeric; for #GRADEGLOW followed by a quote the
    // message names #GRADEGLOW.
    auto end = left + 1;
    while (end < svg.size() && std::isalnum(static_cast<unsigned char>(svg[end]))) ++end;
    throw std::invalid_argument("unknown grade placeholder \"" + svg.substr(left, end - left) + "\" in art template");
  }
  return svg;
}

}  // namespace platform
