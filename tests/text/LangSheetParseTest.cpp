/*
 * Checks how tab-separated text becomes one table per language, and how faults in such a text are
 * worded. ParseLangSheet accepts ragged rows and evens them out to the width of the first, while
 * CheckLangSheet reports the first mismatch, so the same input can parse and still be faulty. Most
 * inputs come from a helper that names cells by position, which lets a test cut or add one cell at
 * a known place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/LangSheet.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ui::CheckLangSheet;
using ui::ParseLangSheet;

// A sheet of `columns` languages: codes, names, then one line per text, cells
// named by row and column ("r2c0") unless given.
std::string Sheet(int columns, int textRows) {
  std::string tsv;
  // Two rows are added for the codes and the names, so textRows of 0 still gives two lines.
  for (int row = 0; row < textRows + 2; ++row) {
    // The separator goes before a row, not after it, since a final line feed would count as one
    // more, empty row.
    if (row > 0) tsv += '\n';
    for (int column = 0; column < columns; ++column) {
      if (column > 0) tsv += '\t';
      tsv.append("r").append(std::to_string(row)).append("c").append(std::to_string(column));
    }
  }
  return tsv;
}

TEST(ParseLangSheet, ColumnsBecomeLanguagesAndRowTwoIsTheFirstText) {
  ui::LangSheet sheet = ParseLangSheet("ko\ten\tja\n한국어\tEnglish\t日本語\n골드\tGold\tゴールド\n보석\tGems\t宝石");
  ASSERT_EQ(sheet.Langs.size(), 3u);
  EXPECT_EQ(sheet.Langs[0].lang, "ko");
  EXPECT_EQ(sheet.Langs[1].langLocalize, "English");
  EXPECT_EQ(sheet.Langs[2].lang, "ja");
  EXPECT_THAT(sheet.Langs[1].value, ElementsAre("Gold", "Gems"));
  EXPECT_THAT(sheet.Langs[2].value, ElementsAre("ゴールド", "宝石"));
  // The originals are the texts of the first column, here the same as the values of ko.
  EXPECT_THAT(sheet.OriginalStr, ElementsAre("골드", "보석"));
}

TEST(ParseLangSheet, KTextRowsGiveKEntries) {
  for (int k : {0, 1, 5}) {
    ui::LangSheet sheet = ParseLangSheet(Sheet(4, k));
    EXPECT_EQ(sheet.OriginalStr.size(), static_cast<std::size_t>(k));
    for (const ui::Lang& lang : sheet.Langs) EXPECT_EQ(lang.value.size(), static_cast<std::size_t>(k));
    if (k > 0) {
      EXPECT_EQ(sheet.OriginalStr[0], "r2c0");
    }
  }
}

TEST(ParseLangSheet, RowZeroFixesTheColumnCount) {
  // Row 2 has an extra cell (ignored); row 3 is short (padded, so columns stay aligned).
  ui::LangSheet sheet = ParseLangSheet("a\tb\nA\tB\nx\ty\textra\nonly\nlast\tcell");
  ASSERT_EQ(sheet.Langs.size(), 2u);
  EXPECT_THAT(sheet.Langs[0].value, ElementsAre("x", "only", "last"));
  EXPECT_THAT(sheet.Langs[1].value, ElementsAre("y", "", "cell"));
}

TEST(ParseLangSheet, OnlyLineFeedsAndTabsSplit) {
  // A carriage return stays in the row's last cell; quotes and commas are plain text.
  ui::LangSheet sheet = ParseLangSheet("ko\ten\r\n이름\tName\r\n\"a,b\"\t\"c\"\"d\"\r\n\t");
  ASSERT_EQ(sheet.Langs.size(), 2u);
  EXPECT_EQ(sheet.Langs[0].lang, "ko");
  EXPECT_EQ(sheet.Langs[1].lang, "en\r");
  EXPECT_EQ(sheet.Langs[1].langLocalize, "Name\r");
  EXPECT_THAT(sheet.Langs[0].value, ElementsAre("\"a,b\"", ""));
  EXPECT_THAT(sheet.Langs[1].value, ElementsAre("\"c\"\"d\"\r", ""));
}

TEST(ParseLangSheet, DegenerateTextsStillGiveAWholeTable) {
  // Empty text still holds one row with one empty cell, hence one language with an empty code.
  ui::LangSheet empty = ParseLangSheet("");
  ASSERT_EQ(empty.Langs.size(), 1u);
  EXPECT_EQ(empty.Langs[0].lang, "");
  EXPECT_TRUE(empty.OriginalStr.empty());

  ui::LangSheet oneRow = ParseLangSheet("ko\ten");
  ASSERT_EQ(oneRow.Langs.size(), 2u);
  EXPECT_EQ(oneRow.Langs[1].langLocalize, "");
  EXPECT_TRUE(oneRow.OriginalStr.empty());

  // A final line feed makes one more, empty text row.
  ui::LangSheet trailing = ParseLangSheet("ko\ten\nK\tE\nk\te\n");
  EXPECT_THAT(trailing.OriginalStr, ElementsAre("k", ""));
  EXPECT_THAT(trailing.Langs[1].value, ElementsAre("e", ""));
}

TEST(CheckLangSheet, AcceptsAWellFormedSheet) {
  EXPECT_EQ(CheckLangSheet(Sheet(10, 3), 10), "");
  EXPECT_EQ(CheckLangSheet(Sheet(10, 0), 10), "") << "codes and names alone are a table of no texts";
  EXPECT_EQ(CheckLangSheet(Sheet(3, 2), 3), "");
}

TEST(CheckLangSheet, NamesTheFirstFault) {
  std::string shortRow = Sheet(10, 3);
  shortRow.erase(shortRow.rfind('\t'));  // the last row loses its last cell
  std::string longRow = Sheet(10, 3);
  longRow.insert(longRow.find('\n', longRow.find('\n') + 1), "\textra");  // line 2 gains one
  std::string emptyKey = Sheet(10, 3);
  emptyKey.erase(emptyKey.find("r3c0"), 4);

  const std::pair<std::string, std::string> cases[] = {
      {"", "only one line"},
      {Sheet(10, 0).substr(0, Sheet(10, 0).find('\n')), "only one line"},
      {Sheet(9, 3), "line 1 has 9 columns but the game has 10 languages"},
      {Sheet(11, 3), "line 1 has 11 columns but the game has 10 languages"},
      {shortRow, "line 5 has 9 cells but line 1 has 10"},
      {longRow, "line 2 has 11 cells but line 1 has 10"},
      {emptyKey, "line 4 has an empty key text"},
      {Sheet(10, 3) + "\n", "ends with an empty line 6"},
  };
  for (const auto& [tsv, fault] : cases) EXPECT_THAT(CheckLangSheet(tsv, 10), HasSubstr(fault)) << tsv;
}

}  // namespace
