/*
 * Checks the language manager inside a running game: loading the table, looking up texts and
 * redrawing after a change. The recorded language is stored before Start, and tests then reach the
 * manager through its static pointer. Localize answers straight away, while the str list changes
 * only when LocalizeChanged refills it.
 */
#include <gtest/gtest.h>

#include "record/DataCtrl.h"
#include "support/GameHarness.h"
#include "ui/LanguageManager.h"

using ui::LanguageManager;

namespace {
// Two header rows, then three entries whose first column is both the key and the Korean text.
const char* kSheet =
    "ko\ten\tja\n"
    "한국어\tEnglish\t日本語\n"
    "Gold\tGold-en\tGold-ja\n"
    "Run\tRun-en\tRun-ja\n"
    "gold\tsecond-en\tsecond-ja";  // same key as row 2 but for the case
}

TEST(LanguageManager, TheShippedTableLoadsAndTheRecordedLanguageIsUsed) {
  test::GameHarness h;
  h.store.SetInt("Language", 2);
  h.Start("Title");
  LanguageManager& lm = *LanguageManager::languageManager;
  ASSERT_EQ(lm.Langs.size(), 10u);
  ASSERT_EQ(lm.str.size(), 262u);
  EXPECT_EQ(lm.str[0], lm.Langs[2].value[0]);
  // Guards against the check above passing on untranslated key text.
  EXPECT_NE(lm.str[0], lm.OriginalStr[0]);
}

TEST(LanguageManager, LookupIgnoresCaseTakesTheFirstRowAndSurvivesABadLanguage) {
  test::GameHarness h;
  h.store.SetInt("Language", 1);
  h.Start("Title");
  LanguageManager& lm = *LanguageManager::languageManager;
  lm.SetLangList(kSheet);
  ASSERT_EQ(lm.OriginalStr.size(), 3u);
  EXPECT_EQ(lm.str, std::vector<std::string>(3, ""));  // filled by the next refresh only
  EXPECT_EQ(lm.Localize("GOLD"), "Gold-en");
  EXPECT_EQ(lm.Localize("run"), "Run-en");
  lm.LocalizeChanged();
  // The third entry, "gold", finds the "Gold" row first, so it yields "Gold-en" and not
  // "second-en".
  EXPECT_EQ(lm.str, (std::vector<std::string>{"Gold-en", "Run-en", "Gold-en"}));
  // A hand-edited language the sheet lacks shows English rather than failing.
  record::DataCtrl::dataCtrl->set_Language(7);
  EXPECT_EQ(lm.Localize("Run"), "Run-en");
}

TEST(LanguageManager, ALanguageChangeRedrawsTheMainScreens) {
  test::GameHarness h;
  h.store.SetInt("Language", 1);
  h.Start("Main");
  h.Frames(2);
  LanguageManager& lm = *LanguageManager::languageManager;
  // A copy, because the refresh below overwrites str.
  const std::string english = lm.str[236];
  record::DataCtrl::dataCtrl->set_Language(0);
  lm.LocalizeChanged();
  EXPECT_EQ(lm.str[236], lm.Langs[0].value[236]);
  EXPECT_NE(lm.str[236], english);
  // The HUD took the new words at once, without waiting for a frame.
  bool anyKorean = false;
  for (auto& [path, text] : engine::ShownTexts(h.Scene()))
    for (size_t n = 0; n < lm.str.size(); ++n)
      anyKorean |= !text.empty() && text == lm.Langs[0].value[n] && text != lm.Langs[1].value[n];
  EXPECT_TRUE(anyKorean);
}
