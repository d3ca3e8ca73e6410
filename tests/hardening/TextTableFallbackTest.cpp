// A short or broken text table beside the game: the game still starts and shows words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Text.h"
#include "support/GameHarness.h"
#include "support/RunStride.h"
#include "ui/LangFallback.h"
#include "ui/LanguageManager.h"

namespace fs = std::filesystem;

namespace {

// Read as binary so the line ends stay as shipped; a file that can't be opened gives an empty
// string.
std::string Shipped() {
  std::ifstream in(fs::path(STRIDE_ASSETS) / "text" / "lang.tsv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first `lines` lines of the shipped table.
std::string Cut(std::size_t lines) {
  const std::string all = Shipped();
  std::size_t end = 0;
  // Each round moves past one newline, so `lines` must not exceed the newlines in the table:
  // beyond the last, npos + 1 wraps to 0 and the scan starts again from the top.
  for (std::size_t i = 0; i < lines; ++i) end = all.find('\n', end) + 1;
  return all.substr(0, end);
}

struct BrokenTable {
  const char* name;
  std::optional<std::string> content;  // none: the file is missing
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const BrokenTable& table, std::ostream* out) { *out << table.name; }

class TextTableFallback : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(TextTableFallback, TheGameStartsWithTheShippedEnglish) {
  // The game's assets, but for the text table.
  test::TempDir assets;
  fs::create_directory_symlink(fs::path(STRIDE_ASSETS) / "art", assets.path / "art");
  fs::create_directory_symlink(fs::path(STRIDE_ASSETS) / "sound", assets.path / "sound");
  fs::create_directories(assets.path / "text");
  // An empty string still writes a file, which sets the Empty case apart from Missing.
  if (GetParam().content) assets.File("text/lang.tsv", *GetParam().content);

  test::GameHarness h;
  h.services.assetDir = assets.path.string();
  // The saved choice is a language other than English, so the English words below can only come
  // from the fallback.
  h.store.SetInt("Language", 4);  // Russian
  h.Start("Title");
  h.Frames(2);
  ui::LanguageManager& texts = *ui::LanguageManager::languageManager;
  const ui::LangSheet& shipped = ui::ShippedSheet();
  ASSERT_EQ(texts.str.size(), shipped.OriginalStr.size());
  for (size_t n = 0; n < texts.str.size(); ++n) EXPECT_NE(texts.str[n], "") << "T" << n;
  EXPECT_EQ(h.Find<engine::Text>("TouchLine/TouchText")->text, shipped.Langs[1].value[224]);

  // The click swaps entry 224 for 225, and the main scene is up 1.1 s later.
  h.Click("TitleManager.ScreenClick");
  EXPECT_EQ(h.Find<engine::Text>("TouchLine/TouchText")->text, shipped.Langs[1].value[225]);
  h.Seconds(1.1);
  EXPECT_EQ(h.Scene().Name(), "Main");
}

// Cut(2) keeps just the header rows, and Cut(150) ends well before entry 224. TwoLanguages has no
// column for the saved language number 4 and a single row of text.
INSTANTIATE_TEST_SUITE_P(Tables, TextTableFallback,
                         ::testing::Values(BrokenTable{"Missing", std::nullopt}, BrokenTable{"Empty", ""},
                                           BrokenTable{"HeaderRowsOnly", Cut(2)}, BrokenTable{"Short", Cut(150)},
                                           BrokenTable{"TwoLanguages", "ko\ten\nKorean\tEnglish\nA\tB"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextTableFallback, TheShippedTableIsFitAndNeedsNothing) {
  const ui::LangSheet& shipped = ui::ShippedSheet();
  EXPECT_EQ(shipped.Langs.size(), 10u);
  // A lower bound lets rows be added, yet still covers entries 224 and 225 used above.
  EXPECT_GE(shipped.OriginalStr.size(), 262u);
  EXPECT_EQ(ui::MissingFromShipped(ui::ParseLangSheet(Shipped()), shipped), "");
}

}  // namespace
