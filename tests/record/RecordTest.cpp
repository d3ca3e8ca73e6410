#include <gtest/gtest.h>

#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "support/GameHarness.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"

using record::DataCtrl;
using record::GameManager;

TEST(Record, FreshStoreYieldsDefaultsAndTheFirstRunSetsLanguageAndCode) {
  test::GameHarness h;
  h.device.language = "ko";
  // The title scene holds the record object but nothing that runs or recovers yet.
  h.Start("Title");
  DataCtrl& d = *DataCtrl::dataCtrl;
  EXPECT_EQ(d.playerLv(), 1);
  EXPECT_EQ(d.playerCurrentHp(), 10.0);
  EXPECT_EQ(d.playerSpeed(), 1.0);
  EXPECT_EQ(d.achieveLv(), 2);
  EXPECT_EQ(d.achievePlayTime(), 600);
  EXPECT_EQ(d.coupon(), "empty");
  EXPECT_EQ(d.BGMVolume(), 1.0f);
  EXPECT_EQ(d.Language(), 0);
  EXPECT_GE(d.userCode(), 100000);
  EXPECT_LE(d.userCode(), 999999);
  EXPECT_GT(h.device.displayRequests, 0);
  EXPECT_TRUE(h.device.keptAwake);
}

TEST(Record, SystemLanguageTable) {
  const struct { const char* device; int index; } cases[] = {
      {"ko", 0}, {"en", 1}, {"ja", 2}, {"zh", 3}, {"ru", 4}, {"es", 5}, {"fr", 6}, {"uk", 7}, {"vi", 8},
      {"pt", 9}, {"de", 1}, {"zh-Hans", 1}, {"zh-Hant", 1}, {"", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(DataCtrl::LanguageIndexFor(c.device), c.index) << c.device;
}

TEST(Record, StoredLanguageAndCodeAreNeverOverwrittenAndTheSecondRecordObjectGoes) {
  test::GameHarness h;
  h.store.SetInt("Language", 4);
  h.store.SetInt("userCode", 123456);
  h.device.language = "de";
  h.Start("Main");
  DataCtrl* first = DataCtrl::dataCtrl;
  h.Frames(2);
  EXPECT_EQ(first->Language(), 4);
  EXPECT_EQ(first->userCode(), 123456);
  // Loading the scene again brings a second record object, which removes itself.
  h.game->LoadScene("Main");
  h.Frames(2);
  EXPECT_EQ(DataCtrl::dataCtrl, first);
  EXPECT_EQ(h.Scene().FindBehaviour<DataCtrl>(), nullptr);
  EXPECT_EQ(DataCtrl::dataCtrl->userCode(), 123456);
}

TEST(Record, UnreadableDoubleTextYieldsTheDefault) {
  test::GameHarness h;
  h.store.SetString("playerMaxHp", "ten");
  h.store.SetString("gold", "12,5");
  h.Start("Main");
  EXPECT_EQ(DataCtrl::dataCtrl->playerMaxHp(), 10.0);
  EXPECT_EQ(DataCtrl::dataCtrl->gold(), 12.5);
}

TEST(Record, HandEditedNumbersThatPlayNeverMakesAreMended) {
  test::GameHarness h;
  h.store.SetString("playerSpeed", "NaN");
  h.store.SetString("playerMaxHp", "nan");
  h.store.SetInt("playerLv", -300);
  h.Start("Main");
  h.Frames(30);
  DataCtrl& d = *DataCtrl::dataCtrl;
  EXPECT_EQ(d.playerSpeed(), 1.0);
  EXPECT_EQ(d.playerMaxHp(), 10.0);
  EXPECT_EQ(d.playerLv(), 1);
  EXPECT_TRUE(std::isfinite(d.totalDistance()));
}

TEST(GameStart, LevelTableDoublesFromFifty) {
  test::GameHarness h;
  h.Start("Main");
  const auto& t = GameManager::instance->lvExp;
  ASSERT_EQ(t.size(), 1000u);
  EXPECT_EQ(t[0], 0.0);
  EXPECT_EQ(t[1], 50.0);
  EXPECT_EQ(t[2], 100.0);
  EXPECT_EQ(t[10], 25600.0);
  EXPECT_EQ(t[20], 26214400.0);
  EXPECT_NEAR(t[123] / 2.658e38, 1.0, 1e-3);
  EXPECT_TRUE(std::isfinite(t[999]));
  EXPECT_NEAR(t[999] / 1.339e302, 1.0, 1e-3);
  EXPECT_EQ(GameManager::instance->LvExpAt(5000), t[999]);
}

TEST(GameStart, PlayTimeCountsWholeSecondsOfGameTimeAndStopsWithTheClock) {
  test::GameHarness h;
  h.store.SetInt("playTime", 7);
  h.Start("Main");
  h.Seconds(3.5);
  EXPECT_EQ(DataCtrl::dataCtrl->playTime(), 10);
  h.game->timeScale = 0.0f;
  h.Seconds(5);
  EXPECT_EQ(DataCtrl::dataCtrl->playTime(), 10);
}

TEST(GameStart, BackKeyAsksFirstAndQuitsSecondStoringTheQuitTime) {
  test::GameHarness h;
  h.device.utcSeconds = 1640995200 + 5000;
  h.Start("Main");
  h.Frames(1);
  h.Click("PanelOnOffManager.PanelOnOff", "2");
  ASSERT_TRUE(ui::PanelOnOffManager::instance->IsShown(2));
  h.Key("Escape");
  EXPECT_FALSE(ui::PanelOnOffManager::instance->IsShown(2));
  ASSERT_TRUE(ui::OptionManager::instance->ExitPanel->ActiveSelf());
  EXPECT_FALSE(h.game->QuitRequested());
  EXPECT_EQ(DataCtrl::dataCtrl->recordTimeStamp(), 0);
  h.Key("Escape");
  EXPECT_TRUE(h.game->QuitRequested());
  EXPECT_EQ(DataCtrl::dataCtrl->recordTimeStamp(), 5000);
}

TEST(GameStart, QuitWhileOfflineStoresNoTimeStamp) {
  test::GameHarness h;
  h.device.reachable = false;
  h.Start("Main");
  h.Key("Escape");
  h.Key("Escape");
  EXPECT_TRUE(h.game->QuitRequested());
  EXPECT_EQ(DataCtrl::dataCtrl->recordTimeStamp(), 0);
}

TEST(GameStart, ResetErasesEveryKeyAtOnce) {
  test::GameHarness h;
  h.store.SetInt("playerLv", 30);
  h.store.SetString("gold", "5000");
  h.store.SetInt("hairSum0", 3);
  h.Start("Main");
  GameManager::instance->ResetGame();
  EXPECT_EQ(DataCtrl::dataCtrl->playerLv(), 1);
  EXPECT_EQ(DataCtrl::dataCtrl->gold(), 0.0);
  EXPECT_FALSE(h.store.HasKey("hairSum0"));
  EXPECT_EQ(DataCtrl::dataCtrl->Language(), -1);
}

TEST(GameStart, TestKeysOnlyInTestModeAndPRaisesTheFirstUnmaxedChance) {
  {
    test::GameHarness h;
    h.Start("Main", false);
    h.Key("P");
    EXPECT_EQ(DataCtrl::dataCtrl->playerSprintProbability(), 10);
  }
  test::GameHarness h;
  h.store.SetInt("playerSprintProbability", 1000);
  h.Start("Main", true);
  ASSERT_TRUE(GameManager::instance->isTest);
  h.Key("P");
  EXPECT_EQ(DataCtrl::dataCtrl->playerSprintProbability(), 1000);
  EXPECT_EQ(DataCtrl::dataCtrl->playerSuperSprintProbability(), 990);
  for (const char* key : {"playerSuperSprintProbability", "playerUltraSprintProbability", "playerLightSprintProbability",
                          "playerWarpSprintProbability", "playerGodSprintProbability"})
    h.store.SetInt(key, 1000);
  const auto before = h.store.Entries().size();
  h.Key("P");
  EXPECT_EQ(h.store.Entries().size(), before);
  EXPECT_EQ(DataCtrl::dataCtrl->playerGodSprintProbability(), 1000);
}

TEST(GameStart, NegativeGemBalanceStopsTheClockAndSaysWhy) {
  test::GameHarness h;
  h.store.SetInt("gem", -5);
  h.Start("Main");
  EXPECT_TRUE(GameManager::instance->IsGemCheckFailed());
  EXPECT_EQ(h.game->timeScale, 0.0f);
  EXPECT_FALSE(GameManager::instance->GemCheck());
  EXPECT_NE(h.TextOf("GemCheckText"), "");
  h.Seconds(2);
  EXPECT_EQ(DataCtrl::dataCtrl->playTime(), 0);
}
