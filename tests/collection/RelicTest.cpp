/*
 * Checks relic refining on tab 3 of the item panel, with exact rolls queued on the game's
 * generator. Copies, relic levels and the player level are stored before Start; a refine spends
 * one copy and raises the relic's level when the roll is not above the chance for that level.
 * Refining stops at the last copy and at the player level. Relic numbers in the keys start at 01,
 * while button and array indexes start at 0.
 */
#include <gtest/gtest.h>

#include "CollectionWorld.h"

using test::CollectionWorld;

TEST(RelicRefine, ChanceFallsByFivePercentEveryHundredLevels) {
  // The chance is 50 less 5 for each full hundred levels: 999 has nine of them, 50 - 45 = 5. A
  // negative level counts as 0.
  const std::pair<int, int> table[] = {{0, 50}, {99, 50}, {100, 45}, {199, 45}, {500, 25}, {999, 5}, {-20, 50}};
  for (auto [level, chance] : table) EXPECT_EQ(progress::ItemManager::RefineChance(level), chance) << level;
}

TEST(RelicRefine, ASuccessRaisesTheLevelAndTheFactorAFailureOnlySpendsACopy) {
  CollectionWorld w;
  // Well above the relic's level, so the player-level limit stays out of this test.
  w.store.SetInt("playerLv", 200);
  w.store.SetInt("relicSum08", 3);
  w.store.SetInt("relicLv08", 99);
  w.Start();
  w.OpenPanel(3);
  w.Click("ItemManager.TabChange", 3);
  w.Click("ItemManager.PageBtn", 1);
  EXPECT_EQ(w.items().RelicRefineBtnText[7]->text, w.T(1) + "\n(50%)");
  w.Queue({50});  // 50 against 50 %: success
  w.Click("ItemManager.RefineRelicBtn", 7);
  EXPECT_EQ(w.Count("relicLv08"), 100);
  EXPECT_EQ(w.Count("relicSum08"), 2);
  EXPECT_EQ(w.Message(), w.T(193));
  EXPECT_FLOAT_EQ(w.items().relicBuff[7], 0.9f);
  EXPECT_EQ(w.items().RelicInfoText[7]->text, w.T(52) + "\n-10.0%");
  w.Frames(1);
  EXPECT_EQ(w.items().RelicRefineBtnText[7]->text, w.T(1) + "\n(45%)");

  w.Queue({46});  // 46 against 45 %: failure
  w.Click("ItemManager.RefineRelicBtn", 7);
  EXPECT_EQ(w.Count("relicLv08"), 100);
  EXPECT_EQ(w.Count("relicSum08"), 1);
  EXPECT_EQ(w.Message(), w.T(194));
  EXPECT_EQ(w.Played(ui::AudioManager::EfxSound, "RefineFail"), 1);
  // refineSum counts attempts, so the failure is included.
  EXPECT_EQ(w.d().refineSum(), 2);

  // The last copy is kept: red, and refused without a roll.
  w.Frames(1);
  EXPECT_EQ(w.items().RelicRefineBtnImage[7]->sprite, "BtnRed");
  const int refusals = w.Refusals();
  w.Queue({1});
  w.Click("ItemManager.RefineRelicBtn", 7);
  EXPECT_EQ(w.Refusals(), refusals + 1);
  // The queued 1 is still there, which shows that the refusal came before the roll.
  EXPECT_EQ(w.random.QueuedInts(), 1u);
  EXPECT_EQ(w.d().refineSum(), 2);
}

TEST(RelicRefine, AtThePlayerLevelTheButtonIsYellowAndSaysTwentyEight) {
  CollectionWorld w;
  w.store.SetInt("playerLv", 5);
  w.store.SetInt("relicSum01", 4);
  w.store.SetInt("relicLv01", 5);
  w.Start();
  w.OpenPanel(3);
  w.Click("ItemManager.TabChange", 3);
  EXPECT_EQ(w.items().RelicRefineBtnText[0]->text, w.T(54));
  EXPECT_EQ(w.items().RelicRefineBtnImage[0]->sprite, "BtnYellow");
  w.Click("ItemManager.RefineRelicBtn", 0);
  EXPECT_EQ(w.Message(), w.T(196));
  EXPECT_EQ(w.Count("relicSum01"), 4);
}

TEST(RelicRefine, RefineAllSpendsEverySpareCopy) {
  CollectionWorld w;
  w.store.SetInt("playerLv", 100);
  w.store.SetInt("relicSum01", 10);
  w.store.SetInt("relicLv01", 1);
  w.store.SetInt("relicSum03", 4);
  w.store.SetInt("relicLv03", 99);
  w.Start();
  w.OpenPanel(3);
  w.Click("ItemManager.TabChange", 3);
  EXPECT_EQ(w.items().CombineAllBtnText->text, w.T(49));
  EXPECT_EQ(w.items().CombineAllBtnImage->sprite, "BtnGreen");
  // Relic 1: nine attempts, every other one succeeding; relic 3 stops at the player level.
  w.Queue({1, 100, 1, 100, 1, 100, 1, 100, 1, 1});
  w.Click("ItemManager.CombineAllBtn");
  EXPECT_EQ(w.Count("relicSum01"), 1);
  // Five of the nine rolls succeed, 1 + 5 = 6.
  EXPECT_EQ(w.Count("relicLv01"), 6);
  EXPECT_EQ(w.Count("relicLv03"), 100);
  EXPECT_EQ(w.Count("relicSum03"), 3);
  EXPECT_EQ(w.d().refineSum(), 10);
  EXPECT_EQ(w.Message(), w.T(180));
  EXPECT_EQ(w.Played(ui::AudioManager::EfxSound, "RefineSuccess"), 10);
  EXPECT_FLOAT_EQ(w.items().relicBuff[0], 1.6f);
  w.Frames(1);
  // Relic 1 is down to its last copy and relic 3, with two to spare, has reached player level 100,
  // so nothing can be refined.
  EXPECT_EQ(w.items().CombineAllBtnImage->sprite, "BtnRed");
}

TEST(RelicPanel, TheSprintRelicShowsOnlyAtAFullSprintChance) {
  CollectionWorld w;
  w.Start();
  w.OpenPanel(3);
  w.Click("ItemManager.TabChange", 3);
  EXPECT_EQ(w.TextOf("PageText"), "1 / 3");
  w.Click("ItemManager.PageBtn", 1);
  w.Click("ItemManager.PageBtn", 1);
  EXPECT_TRUE(w.items().relicPages.rows[9]->ActiveSelf());
  // Row 9 is on the same page, so the relic is hidden by its own condition and not by paging.
  EXPECT_FALSE(w.items().SprintRelic[0]->ActiveSelf());
  w.d().set_playerSprintProbability(1000);
  w.Frames(1);
  EXPECT_TRUE(w.items().SprintRelic[0]->ActiveSelf());
  EXPECT_EQ(w.items().RelicInfoText[10]->text, w.T(29) + " " + w.T(16) + "\n+0%");
  EXPECT_EQ(w.items().RelicImage[10]->color.r, 0.0f);
}
