/*
 * Checks the three offers of the shop panel that trade gems for gold. Each test stores gems and a
 * challenge level, lets a frame refresh the offers and button looks, then buys and compares gems,
 * gold, message and sound. The expected gold is worked out from the same power and reward ladder
 * that the game holds, so the tests follow changes to those tables.
 */
#include <gtest/gtest.h>

#include "ProgressWorld.h"
#include "record/DoubleText.h"

namespace test {
namespace {

constexpr const char* kBuy = "ShopManager.PurchaseGold";

struct Shop : ::testing::Test {
  ProgressWorld w;
  void SetUp() override { w.store.SetInt("Language", 1); }
  double Offer(int kind) {
    const double gold[] = {w.shop().purchasedGold100, w.shop().purchasedGold500, w.shop().purchasedGold1000};
    return gold[kind];
  }
  // The reward ladder is indexed from zero, so challenge level 12 reads goldReward[11]. The level
  // is not clamped here, so this helper only suits levels inside the ladder.
  double Expected(int factor) {
    return w.pm().gemToGoldPow * run::GoalManager::instance->goldReward[size_t(w.d().challegeLv() - 1)] * double(factor);
  }
};

TEST_F(Shop, EachOfferTradesItsGemsForItsGoldAndSaysHowMuch) {
  struct Case { int kind; int gems; int factor; const char* caption; };
  const Case cases[] = {{0, 100, 100, "100"}, {1, 500, 700, "500"}, {2, 1000, 1500, "1,000"}};
  w.store.SetInt("challegeLv", 12);
  w.Open(ui::PanelOnOffManager::Shop);
  for (const Case& c : cases) {
    w.store.SetInt("gem", c.gems);
    w.Gold(5);
    w.Frames(1);
    // The gem offers sit behind six other entries in the shared text lists, so kind 0 is entry 6,
    // while GemToGoldBtnImage is indexed by the kind itself.
    const size_t entry = 6 + size_t(c.kind);
    EXPECT_EQ(w.shop().PurchaseBtnText[entry]->text, c.caption);
    EXPECT_EQ(w.shop().GemToGoldBtnImage[size_t(c.kind)]->sprite, "BtnBlue") << c.kind;
    const double gold = Expected(c.factor);
    EXPECT_EQ(Offer(c.kind), gold);
    EXPECT_EQ(w.shop().ItemInfoText[entry]->text, w.ui().ChangeNumber(gold) + " " + w.T(18));
    w.audio.ClearLog();
    w.Click(kBuy, c.kind);
    EXPECT_EQ(w.d().gem(), 0) << c.kind;
    // Gold is kept as text, so the expected sum takes the same trip through format and parse
    // before the exact comparison.
    EXPECT_EQ(w.d().gold(), *record::ParseDoubleText(record::FormatDoubleText(5 + gold))) << c.kind;
    EXPECT_EQ(w.MessageShown(), w.ui().ChangeNumber(gold) + " " + w.T(18) + " " + w.T(181));
    EXPECT_EQ(w.Messages("PurchaseGold"), 1);
  }
}

TEST_F(Shop, OneGemShortShowsTheOtherLookAndRefusesWithMessageTwo) {
  w.store.SetInt("gem", 99);
  w.Open(ui::PanelOnOffManager::Shop);
  EXPECT_EQ(w.shop().GemToGoldBtnImage[0]->sprite, "BtnRed");
  w.Click(kBuy, 0);
  EXPECT_EQ(w.MessageShown(), w.T(168));
  EXPECT_EQ(w.Messages("BtnNo01Efx"), 1);
  EXPECT_EQ(w.d().gem(), 99);
  EXPECT_EQ(w.d().gold(), 0.0);
  // 999 gems cover the offer of 500 but miss the one of 1000 by a single gem.
  w.store.SetInt("gem", 999);
  w.Frames(1);
  EXPECT_EQ(w.shop().GemToGoldBtnImage[1]->sprite, "BtnBlue");
  EXPECT_EQ(w.shop().GemToGoldBtnImage[2]->sprite, "BtnRed");
}

TEST_F(Shop, BiggerOffersPaySevenAndFifteenTimesAndFollowTheChallengeLevelOnly) {
  w.Open(ui::PanelOnOffManager::Shop);
  for (int lv : {1, 7, 30, 51}) {
    w.store.SetInt("challegeLv", lv);
    w.Frames(1);
    // The factors are 100, 700 and 1500, which gives the ratios 7 and 15.
    EXPECT_DOUBLE_EQ(Offer(1), 7 * Offer(0)) << lv;
    EXPECT_DOUBLE_EQ(Offer(2), 15 * Offer(0)) << lv;
  }
  const double before = Offer(0);
  w.store.SetInt("runningMachineGoalDistance", 0);
  w.store.SetInt("challegeLv", 20);
  w.Frames(1);
  const double atTwenty = Offer(0);
  EXPECT_NE(atTwenty, before);
  // Only the goal distance changes here, so the offer must stay exactly as it was at level 20.
  w.store.SetInt("runningMachineGoalDistance", 10);
  w.Frames(1);
  EXPECT_EQ(Offer(0), atTwenty);
  // A level outside the ladder (an edited record) reads its nearest end.
  w.store.SetInt("challegeLv", 400);
  w.Frames(1);
  EXPECT_EQ(Offer(0), w.pm().gemToGoldPow * run::GoalManager::instance->goldReward.back() * 100);
}

TEST_F(Shop, AStoppedClockMakesTheButtonsDoNothing) {
  w.store.SetInt("gem", 500);
  w.Open(ui::PanelOnOffManager::Shop);
  w.store.SetInt("gem", -1);  // tampered while the panel shows
  // The method is called directly, with no frame run since the edit. When it returns the clock
  // stands at 0, the count is still -1 and no gold was paid.
  w.shop().PurchaseGold(0);
  EXPECT_EQ(w.game->timeScale, 0.0f);
  EXPECT_EQ(w.d().gem(), -1);
  EXPECT_EQ(w.d().gold(), 0.0);
  EXPECT_EQ(w.SoundCount(), 0u);
}

}  // namespace
}  // namespace test
