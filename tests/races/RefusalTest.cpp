/*
 * Checks which actions are refused before and during a race, and what a successful start changes.
 * Refusals are read from the message box, the count of refusal sounds and the flags that must stay
 * false. The other tests follow a start through its side effects: auto touch and fever end, the
 * course list closes, the caption changes from ready to go, and the stage's weather and ambience
 * come on.
 */
#include <gtest/gtest.h>

#include "RaceWorld.h"

namespace test {
namespace {

using Kind = RaceWorld::Kind;
using ui::PanelOnOffManager;

TEST(RaceRefusals, WhileARaceRunsThePanelsGoldModeAndTheOtherKindsSayNo) {
  RaceWorld w;
  w.Start();
  // Enough to enter gold mode when no race is on, so the refusal further down can only come from
  // the race.
  w.d().set_goldModeCount(300.0f);
  w.StartAndGo(Kind::Distance, 1);
  ASSERT_TRUE(w.races().isDistanceChallenge);

  w.Click("PanelOnOffManager.PanelOnOff", "1");
  EXPECT_EQ(w.Message(), w.T(183));
  EXPECT_FALSE(w.panels().IsShown(PanelOnOffManager::Upgrades));

  // The panel click above may have sounded a refusal too, so the two clicks below are counted from
  // here.
  const int refused = w.Refusals();
  w.Click("ChallengeManager.ChallengePanelGiveUp");
  w.Click("ChallengeManager.ChallengeWaterPanelGiveUp");
  EXPECT_EQ(w.Refusals(), refused + 2);
  EXPECT_FALSE(w.races().isChallenge);
  EXPECT_FALSE(w.races().isWaterChallenge);

  w.Click("GoldModeManager.GoldModeBtn");
  EXPECT_FALSE(w.goldMode().isGoldMode);
  EXPECT_EQ(w.Message(), w.T(183));

  // The running kind's own button reads "give up".
  EXPECT_EQ(w.TextOf("DistanceChallengeBtn/Text"), w.T(12));
  EXPECT_EQ(w.ui().DistanceChallengeBtnImage->sprite, "BtnRed");
}

TEST(RaceRefusals, ARaceStartSwitchesAutoTouchOffAndEndsFeverButKeepsItsMeter) {
  RaceWorld w;
  w.Start();
  w.d().set_feverCount(500.0f);
  w.Frames(2);
  ASSERT_TRUE(w.pm().isFever);
  // Lowered from the 500 that set off the fever to a value that is neither full nor empty, so a
  // meter that was reset or refilled at the start would be noticed.
  w.d().set_feverCount(420.0f);
  // RaceWorld::Start switched auto touch off, so it has to be on again for the race start to have
  // something to end.
  events::AdsBuffManager::instance->isAuto = true;
  w.StartRace(Kind::Plain, 1);
  EXPECT_FALSE(events::AdsBuffManager::instance->isAuto);
  EXPECT_EQ(w.d().adsAutoTouchRemainTime(), 0);
  EXPECT_FALSE(w.pm().isFever);
  EXPECT_EQ(w.d().feverCount(), 420.0f);
  // No frame has run since the start, so the fill still has the colour set at that moment; the
  // running fever routine has yet to take its last step.
  EXPECT_EQ(w.ui().FeverSliderFill->color, (engine::Color{0.0f, 200.0f / 255.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(w.ui().RunnersHighTextObj->ActiveSelf());
  EXPECT_EQ(w.Music(), "ChallengeBGM");
  // The fever routine ends at its next step and gives the bar its own colour back.
  w.Seconds(0.1);
  EXPECT_EQ(w.ui().FeverSliderFill->color, w.ui().FeverSliderColor);
  // Taps during the race do not switch auto touch back on.
  w.WaitForGo();
  for (int i = 0; i < 30; ++i) w.Frames(1);
  EXPECT_EQ(w.pm().touchPow, 0.0f) << "auto touch taps nothing in a race";
}

TEST(RaceRefusals, GoldModeKeepsEveryRaceFromStarting) {
  RaceWorld w;
  w.Start();
  w.d().set_goldModeCount(300.0f);
  w.Click("GoldModeManager.GoldModeBtn");
  ASSERT_TRUE(w.goldMode().isGoldMode);
  w.Click("ChallengeManager.ChallengePanelGiveUp");
  EXPECT_EQ(w.Message(), w.T(227));
  EXPECT_FALSE(w.panels().IsShown(PanelOnOffManager::PlainChallenges));
  // Calls the start methods directly, past the buttons and their lists, so the refusal must also
  // hold inside each of them.
  for (Kind k : {Kind::Plain, Kind::Distance, Kind::Water}) {
    w.StartRace(k, 1);
    EXPECT_FALSE(w.races().AnyRace());
    EXPECT_EQ(w.Message(), w.T(227));
  }
}

TEST(RaceRefusals, BeatenWaterCoursesAreNeverRaced) {
  RaceWorld w;
  w.store.SetInt("waterChallegeLv", 3);
  w.Start();
  // Course 2 lies below level 3 and is refused, while course 3 equals the level and starts. Plain
  // and distance courses, by contrast, can be replayed at the price of a cool-down.
  w.StartRace(Kind::Water, 2);
  EXPECT_FALSE(w.races().isWaterChallenge);
  EXPECT_EQ(w.Message(), w.T(246));
  w.StartRace(Kind::Water, 3);
  EXPECT_TRUE(w.races().isWaterChallenge);
}

TEST(RaceRefusals, ARunnerOutOfStaminaCannotStartARace) {
  RaceWorld w;
  w.Start();
  w.pm().OutOfHpAnimationInvoke();
  // Compares the size of the whole sound log, so a refusal sound, new music or even a stopped
  // channel would fail the test.
  const size_t sounds = w.audio.Log().size();
  w.StartRace(Kind::Plain, 1);
  EXPECT_FALSE(w.races().isChallenge);
  EXPECT_EQ(w.audio.Log().size(), sounds) << "silently";
}

TEST(RaceRefusals, TheStartButtonsOpenTheirListsAndStartingClosesThem) {
  RaceWorld w;
  w.Start();
  // With no race running and no cool-down, this button opens the list instead of giving up.
  w.Click("ChallengeManager.ChallengeDistancePanelGiveUp");
  ASSERT_TRUE(w.panels().IsShown(PanelOnOffManager::DistanceChallenges));
  w.Click("ChallengeManager.DistanceChallengeStart", "1");
  EXPECT_FALSE(w.panels().IsShown(PanelOnOffManager::DistanceChallenges));
  EXPECT_TRUE(w.races().isDistanceChallenge);
  EXPECT_TRUE(w.ui().DistanceChallengeSlider->ActiveSelf());
  EXPECT_FALSE(w.ui().ChallengeSlider->ActiveSelf());
  // The caption has two stages: text 221 during the getting-ready clip and 222 at the go, which is
  // also the sign WaitForGo waits for.
  EXPECT_EQ(w.races().ChallengeStartText->text, w.T(221));
  EXPECT_TRUE(w.races().ChallengeTextObj->ActiveSelf());
  w.WaitForGo();
  EXPECT_EQ(w.races().ChallengeStartText->text, w.T(222));
  EXPECT_EQ(w.Played(ui::AudioManager::PanelSource, "ChallengeStart"), 1);
  w.Seconds(1.2);
  EXPECT_FALSE(w.races().ChallengeTextObj->ActiveSelf()) << "the caption's clip hides it";
}

TEST(RaceRefusals, SnowAndWindOnTheFourthTenWaterAmbienceInTheWater) {
  RaceWorld w;
  w.store.SetInt("challegeLv", 51);
  w.Start();
  w.courses().currentChallengeKind = 3;
  w.StartRace(Kind::Plain, 2);
  // 3 * 10 + 2 - 1 = 31, counted from 0, so the opponent belongs to the fourth group of ten.
  EXPECT_EQ(w.races().opponentNum, 31);
  ASSERT_NE(w.races().SnowEffect, nullptr);
  EXPECT_TRUE(w.races().SnowEffect->ActiveSelf());
  EXPECT_EQ(w.Played(ui::AudioManager::AmbientSource, "WindAmbient"), 1);
  // The race is won while the runner is still getting ready, because the stride is called directly
  // and needs no running clip.
  w.Win(Kind::Plain);
  w.races().ChallengeResultBtn(1);
  EXPECT_FALSE(w.races().SnowEffect->ActiveSelf());
  // The plain replay just collected set a cool-down for plain races alone, so the water race can
  // start at once.
  w.StartRace(Kind::Water, 1);
  EXPECT_EQ(w.Played(ui::AudioManager::AmbientSource, "WaterAmbient"), 1);
  EXPECT_TRUE(w.pm().WaterBg->ActiveSelf());
  EXPECT_TRUE(w.pm().WaterCostume->ActiveSelf());
}

}  // namespace
}  // namespace test
