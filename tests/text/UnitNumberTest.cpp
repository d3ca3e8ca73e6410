/*
 * Checks the short form of long whole numbers, where the digits are cut into groups of four from
 * the right and the top two groups are shown with their unit words. Lower groups are dropped, not
 * rounded: 123456789 splits into 1, 2345 and 6789 and gives 1B 2,345A. Input is a digit string,
 * not a number, so amounts of over two hundred digits can be tested. The language number picks the
 * unit table, and several languages share one.
 */
#include "ui/UnitNumber.h"

#include <gtest/gtest.h>

#include "ui/NumberFormat.h"

namespace {

using ui::ChangeNumber;

constexpr int kKorean = 0;
constexpr int kEnglish = 1;
constexpr int kJapanese = 2;

// One digit string with its short form in the three tables; the grouping is the same and the unit
// words differ.
struct WorkedCase {
  const char* digits;
  const char* korean;
  const char* japanese;
  const char* letters;
};

const WorkedCase kWorked[] = {
    {"0", "0", "0", "0"},
    {"999", "999", "999", "999"},
    {"1234", "1,234", "1,234", "1,234"},
    {"9999", "9,999", "9,999", "9,999"},
    {"10000", "1만", "1満", "1A"},
    {"10005", "1만 5", "1満 5", "1A 5"},
    {"12345", "1만 2,345", "1満 2,345", "1A 2,345"},
    {"100000000", "1억", "1億", "1B"},
    {"100500000", "1억 50만", "1億 50満", "1B 50A"},
    {"123456789", "1억 2,345만", "1億 2,345満", "1B 2,345A"},
    {"123450000", "1억 2,345만", "1億 2,345満", "1B 2,345A"},
    {"1234567890123", "1조 2,345억", "1兆 2,345億", "1C 2,345B"},
    {"99999999", "9,999만 9,999", "9,999満 9,999", "9,999A 9,999"},
    {"1000000000000", "1조", "1兆", "1C"},
};

TEST(ChangeNumber, WorkedResultsInAllThreeTables) {
  for (const WorkedCase& c : kWorked) {
    EXPECT_EQ(ChangeNumber(c.digits, kKorean), c.korean) << c.digits;
    EXPECT_EQ(ChangeNumber(c.digits, kJapanese), c.japanese) << c.digits;
    EXPECT_EQ(ChangeNumber(c.digits, kEnglish), c.letters) << c.digits;
  }
}

TEST(ChangeNumber, LanguagesShareTablesAsListed) {
  const std::string digits = "123456789";
  EXPECT_EQ(ChangeNumber(digits, 3), ChangeNumber(digits, kJapanese));
  for (int language : {1, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(ChangeNumber(digits, language), "1B 2,345A") << language;
  EXPECT_EQ(ChangeNumber(digits, 42), "1B 2,345A") << "an unknown language falls back to letters";
}

// 1 followed by 4k zeros names unit entry k.
std::string PowerOfTenThousand(int k, const std::string& below = "") {
  // The optional tail overwrites the last digits without changing the length: k of 1 with a tail
  // of 5 gives 10005.
  std::string digits(4 * k + 1, '0');
  digits[0] = '1';
  return digits.replace(digits.size() - below.size(), below.size(), below);
}

TEST(ChangeNumber, PrefixedUnitsUpToTheLast) {
  // Entry 26 is the last base word, entry 27 the first prefixed one, 52 the last.
  const std::string unit26 = PowerOfTenThousand(26);
  // The tail is 105 digits long, which puts its 1 at the lowest place of group 26, right below the
  // 1 of group 27.
  const std::string unit27 = PowerOfTenThousand(27, "1" + std::string(104, '0'));
  const std::string unit52 = PowerOfTenThousand(52);
  ASSERT_EQ(unit52.size(), 209u);
  // 212 digits are 53 full groups, the most that fit before the top group grows past four digits.
  const std::string largest(212, '9');

  EXPECT_EQ(ChangeNumber(unit26, kKorean), "1수");
  EXPECT_EQ(ChangeNumber(unit27, kKorean), "1달만 1수");
  EXPECT_EQ(ChangeNumber(unit27, kJapanese), "1走満 1数");
  EXPECT_EQ(ChangeNumber(unit27, kEnglish), "1AA 1Z");
  EXPECT_EQ(ChangeNumber(unit52, kKorean), "1달수");
  EXPECT_EQ(ChangeNumber(unit52, kJapanese), "1走数");
  EXPECT_EQ(ChangeNumber(unit52, kEnglish), "1ZZ");
  EXPECT_EQ(ChangeNumber(largest, kKorean), "9,999달수 9,999달량");
  EXPECT_EQ(ChangeNumber(largest, kEnglish), "9,999ZZ 9,999YY");
}

TEST(ChangeNumber, BeyondTheLastUnitTheTopGroupKeepsAllLeadingDigits) {
  // The 204 zeros fill 51 groups. Of the nine digits left, 6789 is the group of entry 51 and 12345
  // stays together under entry 52, which has no unit above it.
  const std::string digits213 = "123456789" + std::string(204, '0');
  const std::string digits220 = std::string("1234567890123456") + std::string(204, '7');
  ASSERT_EQ(digits220.size(), 220u);
  EXPECT_EQ(ChangeNumber(digits213, kEnglish), "12,345ZZ 6,789YY");
  EXPECT_EQ(ChangeNumber(digits213, kKorean), "12,345달수 6,789달량");
  EXPECT_EQ(ChangeNumber(digits220, kEnglish), "123,456,789,012ZZ 3,456YY");
}

TEST(ChangeNumber, InputOutsideTheDigitContract) {
  const std::pair<const char*, const char*> cases[] = {
      {"-123456789", "-1B 2,345A"},  // minus before the short form of the magnitude
      {"-5", "-5"},
      {"-0", "0"},
      {"00010000", "1A"},  // leading zeros do not count as groups
      {"0000", "0"},
      {"", ""},            // not a number: shown as it came
      {"-", "-"},
      {"NaN", "NaN"},
      {"Infinity", "Infinity"},
      {"-Infinity", "-Infinity"},
      {"12.5", "12.5"},
  };
  for (const auto& [input, result] : cases) EXPECT_EQ(ChangeNumber(input, kEnglish), result) << input;
}

TEST(ChangeNumber, TakesWhatTheWholeNumberFormatPrints) {
  // The number is rounded to 123456790 before it is cut, so the last group is 6790 and is dropped.
  EXPECT_EQ(ChangeNumber(ui::FormatWhole(123456789.5), kKorean), "1억 2,345만");
  EXPECT_EQ(ChangeNumber(ui::FormatWhole(1.5e20), kEnglish), "1E 5,000D");
  // Rounding gives 10000, which crosses into the first unit.
  EXPECT_EQ(ChangeNumber(ui::FormatWhole(9999.5), kEnglish), "1A");
  EXPECT_EQ(ChangeNumber(ui::FormatWhole(-0.4), kEnglish), "0");
}

TEST(UnitTable, EntriesFollowTheTable) {
  const ui::UnitTable& korean = ui::UnitTableFor(kKorean);
  const ui::UnitTable& letters = ui::UnitTableFor(kEnglish);
  // The lowest group has no unit word, so entry 0 is empty.
  EXPECT_EQ(korean[0], "");
  EXPECT_EQ(korean[1], "만");
  EXPECT_EQ(korean[27], "달만");
  EXPECT_EQ(ui::UnitTableFor(kJapanese)[27], "走満");
  // Compares addresses: both languages must get the very same table, not an equal copy.
  EXPECT_EQ(&ui::UnitTableFor(3), &ui::UnitTableFor(kJapanese));
  EXPECT_EQ(letters[26], "Z");
  EXPECT_EQ(letters[27], "AA");
  EXPECT_EQ(letters[52], "ZZ");
}

}  // namespace
