/*
 * Checks the fever and gold mode meters, and how the two modes share the music. The tests set a
 * meter just below full or at full, start the mode, and step time until it drains or ends. Several
 * of them depend on timing: gold mode lasts a little over 13 seconds and fever about 10, so the
 * moment at which one starts decides which of them is still running at the end.
 */
#include <gtest/gtest.h>

#include "RaceWorld.h"

namespace test {
namespace {

using Kind = RaceWorld::Kind;

// Taps closer than the roll window share one count of both meters.
TEST(FeverAndGold, TapsChargeBothMetersOncePerRollWindow) {
  RaceWorld w;
  w.Start();
  for (int i = 0; i < 8; ++i) {  // four taps in each 0.25 s window, for 0.5 s
    w.Tap();
    w.Frames(4);
  }
  EXPECT_FLOAT_EQ(w.d().feverCount(), 2.0f);
  EXPECT_FLOAT_EQ(w.d().goldModeCount(), 2.0f);
}

TEST(FeverAndGold, FeverEndingDuringARaceGoesBackToTheRaceMusic) {
  RaceWorld w;
  w.Start().StartAndGo(Kind::Distance, 1);
  // One count short of full, so the single AddFeverCount below starts the fever without any
  // tapping.
  w.d().set_feverCount(499.0f);
  w.ui().AddFeverCount();
  ASSERT_TRUE(w.pm().isFever);
  EXPECT_EQ(w.Music(), "FeverBGM");
  w.Seconds(10.1);
  EXPECT_FALSE(w.pm().isFever);
  EXPECT_EQ(w.Music(), "ChallengeBGM");
}

TEST(FeverAndGold, GoldModeRefusesUntilFullThenRunsAboutThirteenSeconds) {
  RaceWorld w;
  w.Start();
  w.d().set_goldModeCount(299.0f);
  w.Frames(1);
  // The button stays at two thirds grey until the meter is full, even with a single count missing.
  EXPECT_EQ(w.goldMode().GoldModeBtnImage->color, (engine::Color{2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1}));
  w.Click("GoldModeManager.GoldModeBtn");
  EXPECT_EQ(w.Message(), w.T(231));
  EXPECT_FALSE(w.goldMode().isGoldMode);

  w.goldMode().AddGoldModeCount();
  // A distance above zero is set so that the reset on starting gold mode can be seen.
  w.d().set_currentDistance(6.0);
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.goldMode().GoldModeBtnImage->fillAmount, 1.0f);
  EXPECT_EQ(w.goldMode().GoldModeBtnImage->color, (engine::Color{1, 1, 1, 1}));
  w.Click("GoldModeManager.GoldModeBtn");
  ASSERT_TRUE(w.goldMode().isGoldMode);
  EXPECT_EQ(w.d().currentDistance(), 0.0) << "gold mode starts its own goal";
  EXPECT_EQ(w.pm().RunningMachineSr->sprite, w.pm().GoldRunningMachineSprite);
  EXPECT_EQ(w.Music(), "GoldModeBGM");
  const int refused = w.Refusals();
  w.Click("GoldModeManager.GoldModeBtn");
  EXPECT_EQ(w.Refusals(), refused + 1) << "already running";

  w.Seconds(0.05 + 0.001);
  // The meter loses 1.125 every 0.05 s. 300 / 1.125 is about 266.7, so the 267th step empties it
  // after 13.35 s.
  EXPECT_FLOAT_EQ(w.d().goldModeCount(), 300.0f - 1.125f);
  w.goldMode().AddGoldModeCount();
  EXPECT_FLOAT_EQ(w.d().goldModeCount(), 300.0f - 1.125f) << "taps add nothing while it runs";
  w.d().set_currentDistance(3.0);
  // About 13.25 s have passed after this, just before the end, and the next 0.2 s go beyond it.
  w.Seconds(13.2);
  EXPECT_TRUE(w.goldMode().isGoldMode);
  w.Seconds(0.2);
  EXPECT_FALSE(w.goldMode().isGoldMode);
  EXPECT_EQ(w.d().goldModeCount(), 0.0f);
  EXPECT_EQ(w.d().currentDistance(), 0.0);
  EXPECT_EQ(w.pm().RunningMachineSr->sprite, w.pm().RunningMachineSprite[0]);
  EXPECT_EQ(w.Music(), "MainBGM");
}

TEST(FeverAndGold, EveryGoldModeStridePaysGoldAndNoGoalReward) {
  RaceWorld w;
  w.Start();
  w.d().set_goldModeCount(300.0f);
  w.goldMode().GoldModeBtn();
  // A stride pays a tenth of the first goal's reward, but at least 1 gold. The tenth is a widened
  // 0.1f.
  const double perStride = std::max(1.0, w.pm().gemToGoldPow * w.goals().goldReward[0] * double(0.1f));
  for (int i = 0; i < 5; ++i) w.pm().AddDistanceSlowRun();
  EXPECT_DOUBLE_EQ(w.d().gold(), 5 * perStride);
  EXPECT_EQ(w.ui().ExpAddAmountText->text, "");
  EXPECT_EQ(w.ui().GoldAddAmountText->text, "+" + w.ui().ChangeNumber(perStride));
}

TEST(FeverAndGold, GoldModeEndingDuringFeverPlaysTheFeverMusic) {
  RaceWorld w;
  w.Start();
  w.d().set_goldModeCount(300.0f);
  w.goldMode().GoldModeBtn();
  // About 0.35 s of gold mode remain, so the fever starts inside it and is still running when it
  // ends.
  w.Seconds(13.0);
  w.d().set_feverCount(499.0f);
  w.ui().AddFeverCount();
  EXPECT_EQ(w.Music(), "GoldModeBGM") << "fever keeps the gold mode music";
  w.Seconds(1.0);
  EXPECT_FALSE(w.goldMode().isGoldMode);
  EXPECT_TRUE(w.pm().isFever);
  EXPECT_EQ(w.Music(), "FeverBGM");
}

TEST(FeverAndGold, QuittingDuringGoldModeKeepsOnlyThePartlyDrainedMeter) {
  RaceWorld w;
  w.Start();
  w.d().set_goldModeCount(300.0f);
  w.goldMode().GoldModeBtn();
  w.Seconds(2.0);
  // Two seconds are about 40 steps of 1.125, so some 255 of the 300 are left.
  const float left = w.d().goldModeCount();
  w.game->LoadScene("Main");
  w.Frames(2);
  EXPECT_FALSE(w.goldMode().isGoldMode);
  // Auto touch is on after a start and may have counted a tap already.
  EXPECT_GE(w.d().goldModeCount(), left);
  EXPECT_LE(w.d().goldModeCount(), left + 1.0f);
  // The kept meter is no longer full, so gold mode cannot simply be resumed and the button
  // refuses.
  w.Click("GoldModeManager.GoldModeBtn");
  EXPECT_FALSE(w.goldMode().isGoldMode);
  EXPECT_EQ(w.Message(), w.T(231));
}

}  // namespace
}  // namespace test
