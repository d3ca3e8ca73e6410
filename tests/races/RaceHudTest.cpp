/*
 * Checks what the screen shows during a race and after its result: progress bars, portraits,
 * tints, button texts and the change back to the training stage. The first test stops a plain race
 * a quarter of the way and reads the bars. The second wins a water race and collects it through
 * the video button, following the reward from an aborted video to a finished one.
 */
#include <gtest/gtest.h>

#include "RaceWorld.h"

namespace test {
namespace {

using Kind = RaceWorld::Kind;

TEST(RaceHud, BarsCarryTheRacersPortraitsAndTheStageTint) {
  RaceWorld w;
  // Level 51 means every plain opponent is beaten, so an entry in the third tab can be raced.
  w.store.SetInt("challegeLv", 51);
  w.store.SetInt("currentHair", 7);
  w.Start();
  w.courses().currentChallengeKind = 2;
  w.StartAndGo(Kind::Plain, 4);
  // opponentNum counts from 0: 2 * 10 + 4 - 1 = 23. The same index picks the portrait below, while
  // the bar's tint goes by the tab, 2.
  ASSERT_EQ(w.races().opponentNum, 23);
  w.StrideTo(Kind::Plain, 0.25 * w.races().challengeTotalDistance);
  // The bars take over the new distance when a frame runs, not in the stride itself.
  w.Frames(1);
  ui::UIManager& ui = w.ui();
  EXPECT_TRUE(ui.ChallengeSlider->ActiveSelf());
  EXPECT_EQ(ui.PlayerSlider->maxValue, float(w.races().challengeTotalDistance));
  EXPECT_FLOAT_EQ(ui.PlayerSlider->Fraction(), 0.25f);
  EXPECT_EQ(ui.ChallengeOpponentIconImage->sprite, w.courses().OpponentIconSprite[23]);
  EXPECT_EQ(ui.ChanllengePlayerIconImage->sprite, "player_portrait@7");
  EXPECT_EQ(ui.ChallengeBarImage->color, ui.stageColor[2]);
  EXPECT_EQ(ui.DistanceText->text, "") << "the bars show the race";
}

TEST(RaceHud, TheResultClosesTheBarsAndTheRaceLook) {
  RaceWorld w;
  w.Start();
  w.StartAndGo(Kind::Water, 1);
  EXPECT_TRUE(w.ui().WaterChallengeSlider->ActiveSelf());
  EXPECT_EQ(w.ui().WaterChallengeBarImage->color, w.ui().WaterColor);
  EXPECT_FALSE(w.pm().TrainingBgObj->ActiveSelf());
  w.Win(Kind::Water);
  EXPECT_EQ(w.races().ChallengeResultText->text, w.T(162));
  w.Seconds(1.6);
  EXPECT_EQ(w.races().RewardBtnText->text, w.T(165));
  EXPECT_EQ(w.races().AdsRewardBtnText->text, w.T(166));
  // The tripled reward plays a video: closed early it changes nothing.
  w.Click("ChallengeManager.AdsRewardx3Btn");
  ASSERT_TRUE(w.video.IsShowing());
  w.video.Close();
  w.Frames(1);
  EXPECT_TRUE(w.races().ChallengeResultPanel->ActiveSelf());
  // The result stays open and unpaid, so the player can still choose either button.
  EXPECT_EQ(w.d().gem(), 0);
  // Watched to the end, it pays three times and closes the result like the plain button.
  w.Click("ChallengeManager.AdsRewardx3Btn");
  w.video.Finish();
  w.Frames(1);
  EXPECT_FALSE(w.ui().WaterChallengeSlider->ActiveSelf());
  EXPECT_FALSE(w.pm().WaterBg->ActiveSelf());
  EXPECT_FALSE(w.pm().WaterCostume->ActiveSelf());
  EXPECT_TRUE(w.pm().TrainingBgObj->ActiveSelf());
  EXPECT_EQ(w.d().gem(), 900);
  EXPECT_EQ(w.d().waterChallegeLv(), 2);
  // A second video reward finds no race to pay for.
  events::AdsBuffManager::instance->adsKind = events::AdsBuffManager::TripleRaceReward;
  // Calls the reward handler directly, as a late video would. The race was closed by the first
  // payment, so the gems stay at 900.
  events::AdsBuffManager::instance->AdsResult();
  EXPECT_EQ(w.d().gem(), 900);
}

}  // namespace
}  // namespace test
