/*
 * Checks the number formats against worked tables and, for fixed decimals, against a slow
 * reference that rounds the exact decimal expansion by hand. The fixed table drives the plain,
 * grouped and whole-number forms together, so they must agree on rounding and differ just in
 * commas. The shared rules are that halves go away from zero, that a result of zero has no minus
 * sign, and that values which are not finite print as names.
 */
#include "ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace {

using namespace ui;

// One input with its expected text in both forms. With 0 decimals the plain text is also what
// FormatWhole must give.
struct FixedCase {
  double value;
  int decimals;
  const char* plain;    // FormatFixed
  const char* grouped;  // FormatGrouped
};

// Halves are exact only for dyadic values (0.25, 0.125, 0.0625); decimal-looking
// halves such as 1.005 are stored just below or above and round that way.
const FixedCase kFixedCases[] = {
    {0.0, 0, "0", "0"},
    {0.5, 0, "1", "1"},
    {1.5, 0, "2", "2"},
    {2.5, 0, "3", "3"},
    {-2.5, 0, "-3", "-3"},
    {0.49999999999999994, 0, "0", "0"},  // largest double below a half
    {-0.4, 0, "0", "0"},
    {-0.0, 0, "0", "0"},
    {999999.5, 0, "1000000", "1,000,000"},
    {-1234567.0, 0, "-1234567", "-1,234,567"},
    {4503599627370495.5, 0, "4503599627370496", "4,503,599,627,370,496"},
    {1e20, 0, "100000000000000000000", "100,000,000,000,000,000,000"},
    {123456789012345678.0, 0, "123456789012345680", "123,456,789,012,345,680"},
    {0.25, 1, "0.3", "0.3"},
    {-0.25, 1, "-0.3", "-0.3"},
    {0.35, 1, "0.3", "0.3"},  // stored as 0.34999...
    {0.95, 1, "0.9", "0.9"},  // stored as 0.94999...
    {9.96, 1, "10.0", "10.0"},
    {1234.25, 1, "1234.3", "1,234.3"},
    {-0.04, 1, "0.0", "0.0"},
    {0.125, 2, "0.13", "0.13"},
    {99.875, 2, "99.88", "99.88"},
    {1.005, 2, "1.00", "1.00"},  // stored as 1.00499...
    {9.999, 2, "10.00", "10.00"},
    {1234567.125, 2, "1234567.13", "1,234,567.13"},
    {0.0625, 3, "0.063", "0.063"},
    {0.0005, 3, "0.001", "0.001"},  // stored as 0.000500000000000000010...
    {12345.0625, 3, "12345.063", "12,345.063"},
    {-999.9995, 3, "-1000.000", "-1,000.000"},  // stored as 999.99950000...01
    {0.5, 3, "0.500", "0.500"},
};

TEST(NumberFormat, FixedAndGroupedRoundHalvesAwayFromZero) {
  for (const FixedCase& c : kFixedCases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals << " decimals");
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.plain);
    EXPECT_EQ(FormatGrouped(c.value, c.decimals), c.grouped);
    if (c.decimals == 0) {
      EXPECT_EQ(FormatWhole(c.value), c.plain);
    }
  }
}

TEST(NumberFormat, WholeNumberKeepsEveryDigitOfHugeAmounts) {
  // Exact decimal value of the double nearest 1e300.
  const std::string expected =
      "10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713750804478640437044438"
      "32883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119"
      "038967640880074652742780142494579258788820056842838115669472196386865459400540160";
  EXPECT_EQ(FormatWhole(1e300), expected);
  EXPECT_EQ(FormatWhole(-1e300), "-" + expected);
  // The largest double is about 1.8e308, which takes 309 digits before the point.
  EXPECT_EQ(FormatWhole(std::numeric_limits<double>::max()).size(), 309u);
}

// Reference rounding: the exact expansion (a double has at most 1074 fraction
// digits), cut after `decimals` places and rounded up when the next digit is 5 or more.
std::string ReferenceFixed(double value, int decimals) {
  // The longest result is 309 digits, a point and 1100 decimals, 1410 characters in all, so the
  // conversion cannot run out of room.
  static char buffer[2000];
  // Asking for more than 1074 decimals makes to_chars print the exact value padded with zeros, so
  // it does no rounding of its own. The sign is left out here and put back at the end.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 1100);
  std::string exact(buffer, result.ptr);
  // With 0 decimals the cut falls before the point and drops it; with 2 it keeps the point and two
  // digits.
  std::size_t keep = exact.find('.') + (decimals > 0 ? decimals + 1 : 0);
  // Looks at the first dropped digit. For 1.005 with 2 decimals the stored value is 1.00499..., so
  // the digit is 4 and nothing is carried.
  bool up = exact[exact.find('.') + decimals + 1] >= '5';
  std::string digits = exact.substr(0, keep);
  // Carries from the right: a 9 turns to 0 and passes the carry on, and the first other digit
  // takes it and ends the loop. Thus 9.999 with 2 decimals is cut to 9.99 and becomes 0.00 with
  // the carry still open.
  for (std::size_t i = digits.size(); up && i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      up = false;
    }
  }
  // A carry left over after the first digit needs a new leading 1, so that 0.00 becomes 10.00.
  if (up) digits.insert(digits.begin(), '1');
  // Text made of zeros and a point alone loses the minus, as when -0.04 is rounded to one decimal.
  bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + digits;
}

TEST(NumberFormat, FixedMatchesExactReferenceOnRandomAndHalfwayValues) {
  // A fixed seed repeats the same values on every run with the same library, so a failure can be
  // reproduced.
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 40);
  std::uniform_int_distribution<int> places(0, 3);
  // Twice this plus one stays near 2^41, well inside the 53 bits of a double, so the halfway
  // values are exact.
  std::uniform_int_distribution<long long> odd(0, 1LL << 40);
  // Odd rounds draw a random value scaled by 2^-36 to 2^120. Even rounds build a half, negative
  // when i is a multiple of 4 and positive otherwise; with 1 decimal they are odd multiples of
  // 0.25, such as 0.75.
  for (int i = 0; i < 20000; ++i) {
    int decimals = places(rng);
    // Every other value is an exact halfway case: an odd multiple of 2^-(decimals+1).
    double value = i % 2 ? std::ldexp(mantissa(rng), exponent(rng) * 3)
                         : std::ldexp(static_cast<double>(2 * odd(rng) + 1), -(decimals + 1)) * (i % 4 ? 1 : -1);
    ASSERT_EQ(FormatFixed(value, decimals), ReferenceFixed(value, decimals)) << value << " / " << decimals;
  }
}

TEST(NumberFormat, GroupedOrEmptyIsEmptyOnlyWhenItRoundsToZero) {
  EXPECT_EQ(FormatGroupedOrEmpty(0.0), "");
  EXPECT_EQ(FormatGroupedOrEmpty(0.4), "");
  EXPECT_EQ(FormatGroupedOrEmpty(-0.4), "");
  EXPECT_EQ(FormatGroupedOrEmpty(0.5), "1");
  EXPECT_EQ(FormatGroupedOrEmpty(1234.0), "1,234");
  EXPECT_EQ(FormatGroupedOrEmpty(-1234.0), "-1,234");
}

TEST(NumberFormat, TwoDigitsAndIntegers) {
  EXPECT_EQ(FormatTwoDigits(0), "00");
  EXPECT_EQ(FormatTwoDigits(5), "05");
  EXPECT_EQ(FormatTwoDigits(59), "59");
  EXPECT_EQ(FormatTwoDigits(123), "123");
  // The padding applies to the magnitude, with the sign in front. The next case matters because
  // INT_MIN has no positive counterpart in an int.
  EXPECT_EQ(FormatTwoDigits(-5), "-05");
  EXPECT_EQ(FormatTwoDigits(INT_MIN), "-2147483648");
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-7), "-7");
  EXPECT_EQ(FormatInt(INT_MAX), "2147483647");
  EXPECT_EQ(FormatInt(INT_MIN), "-2147483648");
}

TEST(NumberFormat, FloatShortFormIsShortestRoundTripInGeneralLayout) {
  // The number of significant digits helps choose the layout: 12345678 has eight and prints in
  // full, while 1e7 has one and prints as 1E+07.
  const std::pair<float, const char*> cases[] = {
      {1.61f, "1.61"},          {30.0f, "30"},
      {0.1f, "0.1"},            {-2.5f, "-2.5"},
      {0.0f, "0"},              {-0.0f, "0"},
      {123456.7f, "123456.7"},  {1234567.0f, "1234567"},
      {12345678.0f, "12345678"}, {16777216.0f, "16777216"},
      {1e7f, "1E+07"},          {1e20f, "1E+20"},
      {1.5e10f, "1.5E+10"},     {3.4028235e38f, "3.4028235E+38"},
      {0.0001f, "0.0001"},      {0.00012f, "0.00012"},
      {0.00001f, "1E-05"},      {-1.5e-5f, "-1.5E-05"},
      {1e-45f, "1E-45"},        {100.0f, "100"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatFloatShort(value), text) << value;
    // Negative zero passes this check too, since 0 and -0 compare equal.
    EXPECT_EQ(std::strtof(text, nullptr), value) << text << " must read back";
  }
}

TEST(NumberFormat, NonFiniteValuesPrintAName) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [value, text] : {std::pair{nan, "NaN"}, std::pair{inf, "Infinity"}, std::pair{-inf, "-Infinity"}}) {
    EXPECT_EQ(FormatWhole(value), text);
    EXPECT_EQ(FormatFixed(value, 2), text);
    EXPECT_EQ(FormatGrouped(value, 1), text);
    EXPECT_EQ(FormatGroupedOrEmpty(value), text);
    EXPECT_EQ(FormatFloatShort(static_cast<float>(value)), text);
  }
}

TEST(NumberFormat, AppendGroupedPutsCommasBetweenThousands) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"7", "7"}, {"123", "123"}, {"1234", "1,234"}, {"123456", "123,456"}, {"1234567", "1,234,567"}};
  for (const auto& [digits, grouped] : cases) {
    // Starting from x shows that the digits are appended and that the text already there is kept
    // out of the grouping.
    std::string out = "x";
    AppendGrouped(out, digits);
    EXPECT_EQ(out, std::string("x") + grouped);
  }
}

}  // namespace
