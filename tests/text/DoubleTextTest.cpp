/*
 * Checks the text form of doubles in both directions: what FormatDoubleText writes, what
 * ParseDoubleText accepts, and that a value settles after one trip through both. The parse result
 * is optional, so the tests that dereference it at once depend on their text being accepted.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "record/DoubleText.h"

using record::FormatDoubleText;
using record::ParseDoubleText;

TEST(DoubleText, WritesFifteenSignificantDigitsInTheGeneralForm) {
  const struct { double value; const char* text; } cases[] = {
      {0.0, "0"},
      {10.0, "10"},
      {1234.5, "1234.5"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-5, "1.5E-05"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {-2.5, "-2.5"},
      {1e20, "1E+20"},
      {0.1 + 0.2, "0.3"},
      {9.999999999999999e14, "1E+15"},  // rounding carries into the exponent
      {1.7976931348623157e308, "1.79769313486231E+308"},  // rounded up it would read back as infinity
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDoubleText(c.value), c.text) << c.value;
}

TEST(DoubleText, ReadsBackWhatItWroteAndDropsDigitsBeyondTheFifteenth) {
  EXPECT_EQ(*ParseDoubleText(FormatDoubleText(123456789012345678.0)), 1.23456789012346e17);
  // Gold of 1E+20 plus 10000 stores the same text again.
  const double gold = *ParseDoubleText("1E+20");
  // The fifteenth digit of 1E+20 is worth 1000000, so adding 10000 changes the double but not its
  // text.
  EXPECT_EQ(FormatDoubleText(gold + 10000.0), "1E+20");
  for (double v : {1e-300, 3.14159265358979, 1.5e300, -7.25})
    EXPECT_EQ(*ParseDoubleText(FormatDoubleText(v)), *ParseDoubleText(FormatDoubleText(*ParseDoubleText(FormatDoubleText(v)))));
}

TEST(DoubleText, WritingIgnoresTheMachineLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string it returned.
  std::string saved = old ? old : "C";
  // Either locale writes a decimal comma; with neither installed the checks are skipped.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    EXPECT_EQ(FormatDoubleText(1234.5), "1234.5");
    EXPECT_EQ(*ParseDoubleText("1234.5"), 1234.5);
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DoubleText, AcceptsTheCommaLocaleFormAndRefusesGarbage) {
  // A lone comma is a decimal mark, but a comma followed by a point separates thousands. An
  // exponent too small for a double reads as zero.
  const struct { const char* text; double value; } good[] = {
      {"1234,5", 1234.5}, {"1,5E+20", 1.5e20}, {"  42 ", 42.0}, {"+3", 3.0}, {"-0,25", -0.25},
      {"1,234.5", 1234.5}, {"1e-400", 0.0}, {"Infinity", HUGE_VAL},
  };
  for (const auto& c : good) {
    auto v = ParseDoubleText(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.value) << c.text;
  }
  for (const char* bad : {"", "abc", "12abc", "1.2.3", "--1", "1,2,3.4.5", "NaN", "nan"})
    EXPECT_FALSE(ParseDoubleText(bad)) << bad;
}
