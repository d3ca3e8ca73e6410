/*
 * Checks how a race gets decided: by the runner's stride, by the opponent standing on the goal, by
 * a race clock running out, or by giving up. The tests build a fresh RaceWorld, bring a race to
 * running and place the runner with StrideTo or Win, which push one jogging stride through
 * PlayerManager. The outcome is then read from ChallengeManager's flags and result texts, with
 * racer states and the sound log where they matter. Distances and clocks are written directly, so
 * a race of any length ends within a few frames.
 */
#include <gtest/gtest.h>

#include "RaceWorld.h"

namespace test {
namespace {

using Kind = RaceWorld::Kind;
using State = run::PlayerManager::State;

TEST(RaceFinish, TheRunnerIsTestedFirstSoATieIsAWin) {
  RaceWorld w;
  w.Start().StartAndGo(Kind::Plain, 1);
  ASSERT_TRUE(w.races().isChallenge);
  const double total = w.races().challengeTotalDistance;
  EXPECT_EQ(total, 75.0);
  // Must be set before the stride: both racers then stand at 75.0 when the finish is tested, and
  // only the order of the two tests can decide. No frame runs before the expectations, so the
  // stride itself settles the race.
  w.races().challengeOpponentDistance = total;
  w.StrideTo(Kind::Plain, total);
  // StrideTo first sets the distance to 75.0 minus playerSpeedSum * 0.125, and the stride adds the
  // same amount back, so the runner lands on the goal instead of passing it.
  ASSERT_EQ(w.races().challengeCurrentDistance, total);
  EXPECT_TRUE(w.races().isChallengeFinish);
  EXPECT_TRUE(w.races().isWin);
  EXPECT_FALSE(w.races().isLose);
  EXPECT_EQ(w.pm().state, State::Win);
  EXPECT_EQ(w.opponent().state, run::OpponentManager::State::Lose);
}

TEST(RaceFinish, TheOpponentAtTheGoalWinsAndTheResultWaitsForItsButtons) {
  RaceWorld w;
  w.Start().StartAndGo(Kind::Plain, 1);
  w.StrideTo(Kind::Plain, 10.0);
  w.races().challengeOpponentDistance = 75.0;
  // Writing the opponent's distance decides nothing by itself. Calling the check here settles the
  // race with no frame in between.
  w.races().ChallegeFinishCheck();
  EXPECT_TRUE(w.races().isLose);
  EXPECT_EQ(w.pm().state, State::Lose);
  EXPECT_EQ(w.opponent().state, run::OpponentManager::State::Win);
  EXPECT_TRUE(w.races().ChallengeResultPanel->ActiveSelf());
  EXPECT_EQ(w.races().ChallengeResultText->text, w.T(229));
  EXPECT_EQ(w.races().ChallengeRewradInfoText->text, w.T(164));
  EXPECT_EQ(w.Played(ui::AudioManager::MessageSource, "ChallengeFail"), 1);
  EXPECT_GE(w.Stops(ui::AudioManager::VehicleSoundSource), 1) << "a vehicle's loop ends with the race";
  EXPECT_GE(w.Stops(ui::AudioManager::AmbientSource), 1);
  // The buttons come 1.5 s later.
  w.Seconds(1.4);
  EXPECT_FALSE(w.races().OkBtn->ActiveSelf());
  // 1.4 + 0.2 = 1.6 s since the result, just past the delay.
  w.Seconds(0.2);
  EXPECT_TRUE(w.races().OkBtn->ActiveSelf());
  EXPECT_FALSE(w.races().RewardBtn->ActiveSelf());
  EXPECT_EQ(w.races().OkBtnText->text, w.T(65));
}

TEST(RaceFinish, ATimedRaceIsLostTheMomentItsClockRunsOutBelowTheGoal) {
  RaceWorld w;
  w.Start().StartAndGo(Kind::Distance, 1);
  ASSERT_TRUE(w.races().isDistanceChallenge);
  EXPECT_EQ(w.races().challengeTotalDistance, 50.0);
  EXPECT_GT(w.ui().DistanceChallengeRemainTime, 29.0f);
  // 0.1 m short of the 50 m goal, so the stride cannot win and the clock has to decide.
  w.StrideTo(Kind::Distance, 49.9);
  w.ui().DistanceChallengeRemainTime = 0.1f;
  // Each wait covers one clock step of 0.05 s: the first takes 0.1 to 0.05 and the race goes on,
  // the second takes it to 0 and the race is lost.
  w.Seconds(0.06);
  EXPECT_FALSE(w.races().isDistanceChallengeFinish) << "one step left";
  w.Seconds(0.06);
  EXPECT_TRUE(w.races().isDistanceChallengeFinish);
  EXPECT_TRUE(w.races().isLose);
  EXPECT_EQ(w.ui().DistanceChallengeRemainTime, 0.0f);
  EXPECT_EQ(w.races().ChallengeResultText->text, w.T(163));
}

TEST(RaceFinish, TheStrideThatReachesTheGoalOnTheClocksLastStepWins) {
  RaceWorld w;
  w.Start().StartAndGo(Kind::Water, 1);
  ASSERT_TRUE(w.races().isWaterChallenge);
  EXPECT_EQ(w.races().challengeTotalDistance, 1000.0);
  w.ui().WaterChallengeRemainTime = 0.05f;  // the next clock step ends the race
  w.Win(Kind::Water);                       // the stride of this frame comes first
  // Frames go on after the win so that the clock's last step comes due; it must not turn the
  // decided race into a loss.
  w.Frames(4);
  EXPECT_TRUE(w.races().isWin);
  EXPECT_FALSE(w.races().isLose);
  EXPECT_EQ(w.races().ChallengeResultText->text, w.T(162));
  EXPECT_EQ(w.races().ChallengeRewradInfoText->text, w.T(71) + ": 300");
}

TEST(RaceFinish, TheClockOnlyRunsOnceTheRunnerIsSet) {
  RaceWorld w;
  w.Start();
  w.StartRace(Kind::Distance, 1);
  w.Seconds(1.0);  // still getting ready
  EXPECT_EQ(w.ui().DistanceChallengeRemainTime, 30.0f);
  w.WaitForGo();
  w.Seconds(1.0);
  // The tolerance leaves room for one clock step of 0.05 s more or less.
  EXPECT_NEAR(w.ui().DistanceChallengeRemainTime, 29.0f, 0.06f);
  EXPECT_EQ(w.TextOf("DistanceChallengeTimeText"), "29 " + w.T(22));
}

TEST(RaceFinish, GivingUpWhileGettingReadyDoesNothingAndWhileRacingLoses) {
  RaceWorld w;
  w.Start();
  w.StartRace(Kind::Plain, 1);
  // The same method gives up a running race and, with no race on, opens the list of courses;
  // during the getting-ready clip it must do neither.
  w.races().ChallengePanelGiveUp();
  EXPECT_FALSE(w.races().isChallengeFinish);
  EXPECT_FALSE(w.races().isGiveUp);
  w.WaitForGo();
  w.Seconds(0.5);
  ASSERT_GT(w.races().challengeCurrentDistance, 0.0) << "the start counts as a stride";
  w.Click("ChallengeManager.ChallengePanelGiveUp");
  EXPECT_TRUE(w.races().isGiveUp);
  EXPECT_TRUE(w.races().isLose);
  EXPECT_TRUE(w.races().ChallengeResultPanel->ActiveSelf());
}

TEST(RaceFinish, StridesDuringARaceLeaveTheTrainingRecordAlone) {
  RaceWorld w;
  w.Start();
  w.d().set_currentDistance(4.0);
  w.StartAndGo(Kind::Distance, 1);
  // Read after the start, so that only the strides below can make a difference.
  const double total = w.d().totalDistance(), gold = w.d().gold();
  for (int i = 0; i < 20; ++i) w.pm().AddDistanceSlowRun();
  EXPECT_GT(w.races().distanceChallengeCurrentDistance, 0.0);
  EXPECT_EQ(w.d().totalDistance(), total);
  EXPECT_EQ(w.d().currentDistance(), 4.0);
  EXPECT_EQ(w.d().gold(), gold);
}

}  // namespace
}  // namespace test
