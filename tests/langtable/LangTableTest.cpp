#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ui/LangSheet.h"

// Checks on the text table that ships with the game: every screen reads its words
// from it by entry number, so a missing cell, a shifted row or a key that shadows
// another row shows up as wrong words on some screen.
namespace {

constexpr int kLanguages = 10;
constexpr size_t kEntries = 262;  // T0 to T261

std::string ReadShippedTable() {
  std::ifstream in(STRIDE_ASSETS "/text/lang.tsv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lookup compares keys with their ASCII letters lowered, byte by byte.
std::string LowerAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

class ShippedLangTable : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    text_ = new std::string(ReadShippedTable());
    sheet_ = new ui::LangSheet(ui::ParseLangSheet(*text_));
  }
  static void TearDownTestSuite() {
    delete sheet_;
    delete text_;
  }
  static const std::string& text() { return *text_; }
  static const ui::LangSheet& sheet() { return *sheet_; }

private:
  static std::string* text_;
  static ui::LangSheet* sheet_;
};

std::string* ShippedLangTable::text_ = nullptr;
ui::LangSheet* ShippedLangTable::sheet_ = nullptr;

TEST_F(ShippedLangTable, IsFitToShip) {
  ASSERT_FALSE(text().empty()) << "assets/text/lang.tsv is missing or empty";
  EXPECT_EQ(ui::CheckLangSheet(text(), kLanguages), "");
  EXPECT_EQ(text().find('\r'), std::string::npos) << "rows must end in a line feed only";
}

TEST_F(ShippedLangTable, HeaderNamesTheTenLanguagesInRecordOrder) {
  // Column index is the record's Language value, so the order is fixed.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ko", "한국어"},  {"en", "English"}, {"ja", "日本語"},     {"zh", "中文"},       {"ru", "Русский"},
      {"es", "Español"}, {"fr", "Français"}, {"uk", "Українська"}, {"vi", "Tiếng Việt"}, {"pt", "Português"}};
  ASSERT_EQ(sheet().Langs.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sheet().Langs[i].lang, expected[i].first) << "column " << i;
    EXPECT_EQ(sheet().Langs[i].langLocalize, expected[i].second) << "column " << i;
  }
}

TEST_F(ShippedLangTable, EveryLanguageHasEveryEntryFilled) {
  ASSERT_EQ(sheet().OriginalStr.size(), kEntries);
  for (const ui::Lang& lang : sheet().Langs) {
    ASSERT_EQ(lang.value.size(), kEntries) << lang.lang;
    for (size_t n = 0; n < kEntries; ++n) {
      const std::string& cell = lang.value[n];
      EXPECT_FALSE(cell.empty()) << lang.lang << " T" << n << " is empty";
      // Nothing turns an escape into a line break, and a trailing blank is an editing slip.
      EXPECT_EQ(cell.find("\\n"), std::string::npos) << lang.lang << " T" << n << ": " << cell;
      if (!cell.empty()) {
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(cell.back()))) << lang.lang << " T" << n << ": [" << cell << "]";
      }
    }
  }
}

TEST_F(ShippedLangTable, KeyTextsAreUniqueSoEveryEntryFindsItsOwnRow) {
  // The lookup returns the first row whose key matches; a repeated key would make
  // the later entry show the earlier entry's words in every language.
  std::map<std::string, size_t> firstRow;
  for (size_t n = 0; n < sheet().OriginalStr.size(); ++n) {
    auto [it, fresh] = firstRow.emplace(LowerAscii(sheet().OriginalStr[n]), n);
    EXPECT_TRUE(fresh) << "T" << n << " \"" << sheet().OriginalStr[n] << "\" repeats the key of T" << it->second;
  }
}

// Languages written with spaces between words (all but Korean, Japanese and Chinese) put a
// space before a unit word, because the game appends it straight to a number ("3 times",
// "3회"); the ordinal day words follow each language's own way of writing "day 3".
TEST_F(ShippedLangTable, UnitWordsStartWithASpaceExactlyInLanguagesThatSpaceTheirWords) {
  const std::set<std::string> unspaced = {"ko", "ja", "zh"};
  for (size_t n : {size_t(25), size_t(26), size_t(27)}) {
    for (const ui::Lang& lang : sheet().Langs) {
      const bool spaced = !lang.value[n].empty() && lang.value[n].front() == ' ';
      EXPECT_EQ(spaced, !unspaced.count(lang.lang)) << lang.lang << " T" << n << ": [" << lang.value[n] << "]";
    }
  }
  // Apart from those, only Vietnamese day ordinals begin with a space ("3 ngày").
  for (const ui::Lang& lang : sheet().Langs) {
    for (size_t n = 0; n < lang.value.size(); ++n) {
      if (n >= 25 && n <= 27) continue;
      const bool spaced = !lang.value[n].empty() && lang.value[n].front() == ' ';
      const bool ordinal = lang.lang == "vi" && (n == 139 || n == 187);
      EXPECT_EQ(spaced, ordinal) << lang.lang << " T" << n << ": [" << lang.value[n] << "]";
    }
  }
}

// A cell that still holds the English words while every other language of the Latin
// script translates them was forgotten (a word most of them borrow, like "Gacha", is
// not). The few words that really are the same in one language are named here.
TEST_F(ShippedLangTable, NoCellIsLeftInEnglishWhereTheOthersTranslate) {
  const std::set<std::pair<size_t, std::string>> sameWord = {
      {6, "fr"}, {11, "fr"}, {27, "fr"}, {104, "fr"}, {203, "fr"}};
  const std::set<std::string> latin = {"es", "fr", "vi", "pt"};
  const ui::Lang* english = nullptr;
  for (const ui::Lang& lang : sheet().Langs)
    if (lang.lang == "en") english = &lang;
  ASSERT_NE(english, nullptr);
  for (size_t n = 0; n < english->value.size(); ++n) {
    int translated = 0;
    std::vector<std::string> kept;
    for (const ui::Lang& lang : sheet().Langs) {
      if (!latin.count(lang.lang)) continue;
      if (lang.value[n] != english->value[n]) ++translated;
      else if (!sameWord.count({n, lang.lang})) kept.push_back(lang.lang);
    }
    if (translated + 1 < int(latin.size())) continue;  // borrowed by more than one
    EXPECT_THAT(kept, ::testing::IsEmpty()) << "T" << n << " \"" << english->value[n] << "\" is left in English";
  }
}

}  // namespace
