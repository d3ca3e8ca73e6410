/*
 * Pins down the look of each grade and how it is written into SVG templates. The first group of
 * tests checks the table of main colour, shade and mark. The second checks that the text
 * replacement uses those values, leaves plain art untouched and refuses what it does not know.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "platform/ArtTemplate.h"

namespace {

using platform::GradeLook;
using platform::InstantiateGradeSvg;
using platform::IsGradeTemplate;

struct GradeColourCase {
  int grade;
  const char* main;
};

// The item panel's grade backgrounds: E..B share one colour, then each pair.
TEST(GradeLook, UsesTheItemGradeColours) {
  // The rows sample both ends of the first group (0 and 3) and both halves of one pair (4 and 5),
  // then one grade from each later pair.
  const GradeColourCase cases[] = {{0, "#FF9F4E"},  {3, "#FF9F4E"},  {4, "#B4FF4E"},  {5, "#B4FF4E"},
                                   {6, "#4EAAFF"},  {9, "#FF7970"},  {10, "#FFFFFF"}, {13, "#C985F5"},
                                   {15, "#CB9166"}, {16, "#FFF567"}, {19, "#86FFE8"}, {20, "#6864FF"},
                                   {23, "#FF5353"}, {25, "#73FF2F"}};
  for (const auto& c : cases) EXPECT_EQ(GradeLook(c.grade).main, c.main) << "grade " << c.grade;
}

TEST(GradeLook, ShadeIsADarkerVersionOfTheMainColour) {
  // Brightness is the plain sum of red, green and blue, from 0 to 765. For #FF9F4E it is 255 + 159
  // + 78 = 492, so that shade must stay below 432.
  auto brightness = [](const std::string& hex) {
    const auto v = unsigned(std::stoul(hex.substr(1), nullptr, 16));
    return static_cast<int>((v >> 16) + ((v >> 8) & 255) + (v & 255));
  };
  for (int g = 0; g < platform::kGradeCount; ++g) {
    const auto look = GradeLook(g);
    // The length of "#RRGGBB" is asserted first because the parser below skips one character and
    // reads the rest as hex.
    ASSERT_EQ(look.shade.size(), 7u);
    EXPECT_LT(brightness(look.shade), brightness(look.main) - 60) << "grade " << g;
  }
}

TEST(GradeLook, EveryGradeLooksDifferent) {
  std::set<std::string> seen;
  for (int g = 0; g < platform::kGradeCount; ++g) {
    const auto look = GradeLook(g);
    // Neighbouring grades share a main colour, so the shade or the mark has to tell them apart.
    EXPECT_TRUE(seen.insert(look.main + look.shade + look.mark).second) << "grade " << g << " repeats a look";
  }
}

TEST(GradeLook, OnlyTheLowestGradeIsUnmarkedAndTheTopGradesGlow) {
  EXPECT_TRUE(GradeLook(0).mark.empty());
  for (int g = 1; g < platform::kGradeCount; ++g) EXPECT_FALSE(GradeLook(g).mark.empty()) << "grade " << g;
  // the emblem of the highest grade holds far more than the first marked one
  EXPECT_GT(GradeLook(25).mark.size(), 4 * GradeLook(1).mark.size());
  // The glow is required at 25 and ruled out at 13; the grade where it begins is left open.
  EXPECT_NE(GradeLook(25).mark.find("url(#gradeGlow)"), std::string::npos);
  EXPECT_EQ(GradeLook(13).mark.find("url(#gradeGlow)"), std::string::npos);
}

TEST(GradeLook, RefusesGradesOutsideTheTable) {
  EXPECT_THROW(GradeLook(-1), std::out_of_range);
  EXPECT_THROW(GradeLook(26), std::out_of_range);
  // This text has no placeholder, yet the grade must still be refused, so the range check cannot
  // be skipped for plain art.
  EXPECT_THROW(InstantiateGradeSvg("<svg/>", 26), std::out_of_range);
}

TEST(InstantiateGradeSvg, ReplacesEveryPlaceholder) {
  // #GRADE1 appears twice, so replacing just the first match would fail. Comparing the whole
  // result also shows that the text around the placeholders is kept.
  const std::string tmpl =
      "<svg><rect fill=\"#GRADE1\"/><rect fill=\"#GRADE2\"/><path stroke=\"#GRADE1\"/>"
      "<g transform=\"scale(0.3)\"><!--MARK--></g></svg>";
  const auto look = GradeLook(17);
  const std::string svg = InstantiateGradeSvg(tmpl, 17);
  EXPECT_FALSE(IsGradeTemplate(svg));
  EXPECT_EQ(svg, "<svg><rect fill=\"" + look.main + "\"/><rect fill=\"" + look.shade + "\"/><path stroke=\"" +
                     look.main + "\"/><g transform=\"scale(0.3)\">" + look.mark + "</g></svg>");
}

TEST(InstantiateGradeSvg, LeavesPlainArtAlone) {
  // The ordinary comment in this text must not be taken for the mark placeholder.
  const std::string plain = "<svg><rect fill=\"#3A4252\"/><!-- a note --></svg>";
  EXPECT_FALSE(IsGradeTemplate(plain));
  EXPECT_EQ(InstantiateGradeSvg(plain, 5), plain);
}

TEST(InstantiateGradeSvg, RejectsAnUnknownPlaceholder) {
  const std::string bad = "<svg><rect fill=\"#GRADE1\"/><rect fill=\"#GRADE3\"/></svg>";
  EXPECT_TRUE(IsGradeTemplate(bad));
  // The exception is caught by hand because its message must name the offending placeholder; an
  // exception of another type still fails the test.
  try {
    InstantiateGradeSvg(bad, 0);
    FAIL() << "an unknown placeholder went through";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("#GRADE3"), std::string::npos) << e.what();
  }
}

}  // namespace
