#pragma once
#include <string>

namespace platform {

// Worn items (hair, costume, shoes) are drawn once as SVG templates and
// tinted per grade before they are rasterised. A template writes its main
// tint as #GRADE1, its shadow tint as #GRADE2, and puts <!--MARK--> inside
// a group that places the grade's emblem on the part.
inline constexpr int kGradeCount = 26;
inline constexpr const char* kGradeMainToken = "#GRADE1";
inline constexpr const char* kGradeShadeToken = "#GRADE2";
inline constexpr const char* kGradeMarkToken = "<!--MARK-->";

// How one grade looks: the grade colour of the item table, its shadow, and
// an emblem that grows with the grade so low and high grades differ at a
// glance even where two grades share a colour.
struct GradeStyle {
  std::string main;   // "#rrggbb"
  std::string shade;  // "#rrggbb"
  std::string mark;   // SVG elements centred on (0, 0), reaching about 56 units out; empty for E
};

// Grades run 0 (E) to 25 (YY); anything else throws std::out_of_range.
GradeStyle GradeLook(int grade);

// True when the text uses any of the grade placeholders.
bool IsGradeTemplate(const std::string& svg);

// Replaces every placeholder with the look of the grade. Text without
// placeholders comes back unchanged. Throws std::out_of_range for a grade
// outside 0..25 and std::invalid_argument for an unknown "#GRADE" token,
// which would otherwise reach the rasteriser as an invalid colour.
std::string InstantiateGradeSvg(const std::string& svgTemplate, int grade);

}  // namespace platform
