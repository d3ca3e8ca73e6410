// The runner's rig and animation graph driving the game: strides come from the clips,
// the getting-ready and out-of-stamina clips end with their events.
#include <gtest/gtest.h>

#include <cmath>

#include "RunnerWorld.h"

namespace {

using State = run::PlayerManager::State;

TEST(RunnerStage, RigPartsShowGradeFacesAndHandFrames) {
  test::RunnerWorld w;
  w.Start();
  run::PlayerManager& pm = w.pm();
  for (engine::SpriteRenderer* part : {pm.PlayerHair, pm.PlayerBody, pm.PlayerHip, pm.PlayerArmFront, pm.PlayerArmBack,
                                       pm.PlayerLegFront, pm.PlayerLegBack, pm.PlayerFootFront, pm.PlayerFootBack}) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->frames.size(), 26u) << part->Name();
  }
  EXPECT_EQ(pm.PlayerHair->frames[7], "rig_hair@7");
  EXPECT_EQ(pm.PlayerFootFront->frames[25], "rig_foot_front@25");
  ASSERT_NE(pm.PlayerAnim, nullptr);
  EXPECT_EQ(pm.PlayerAnim->frames.size(), 7u);
  ASSERT_NE(pm.PlayerHandFront, nullptr);
  EXPECT_EQ(pm.PlayerHandFront->frames.back(), "rig_hand_front_3");
  EXPECT_EQ(pm.gameObject, pm.Player);
  // Hidden when the scene starts: the opponent and the water-race look.
  for (engine::Object* o : {pm.OpponentObj, pm.WaterCostume, pm.WaterHead, pm.WaterParticle})
    EXPECT_FALSE(o->ActiveSelf()) << o->Name();
  EXPECT_FALSE(pm.WaterBg->ActiveSelf());
}

// The distance of one stride of each clip at the fresh record's speed.
double SlowStride() { return double(1.01f) * double(0.125f); }
double FastStride() { return double(1.01f) * double(1.5f * 0.05f * 1.0f); }

TEST(RunnerStage, JoggingByTapsCallsOneSlowStepPerFootStrike) {
  test::RunnerWorld w;
  w.Start();
  // A tap every 0.25 s with lost rolls: the counter settles near 2, a jog at speed ~1.4,
  // so 0.8 s cycles of two strides give about 3.5 strides a second.
  for (int i = 0; i < 16; ++i) {
    w.random.QueueInt(1000);
    w.TapStage();
    w.Frames(14);
  }
  EXPECT_EQ(w.pm().Player->CurrentState(), "SlowRun");
  const double strides = w.d().totalDistance() / SlowStride();
  EXPECT_NEAR(strides, std::round(strides), 1e-6);  // only whole slow strides were taken
  EXPECT_GE(strides, 10.0);
  EXPECT_LE(strides, 20.0);
  EXPECT_FALSE(w.pm().isFastRun);
  EXPECT_EQ(w.pm().PlayerHandFront->frame, 0);

  // Left alone, the runner stops and no further stride is paid.
  w.Seconds(2);
  const double stopped = w.d().totalDistance();
  w.Seconds(1);
  EXPECT_EQ(w.d().totalDistance(), stopped);
  EXPECT_EQ(w.pm().Player->CurrentState(), "Idle");
}

TEST(RunnerStage, SprintPlaysTheFastClipWithItsOwnStrides) {
  test::RunnerWorld w;
  w.Start();
  w.random.QueueInt(1);
  w.TapStage();
  w.Frames(18);  // 0.3 s of sprint, still above the jog level
  EXPECT_EQ(w.pm().state, State::FastRun);
  EXPECT_EQ(w.pm().Player->CurrentState(), "FastRun");
  EXPECT_TRUE(w.pm().isFastRun);
  const double strides = w.d().totalDistance() / FastStride();
  EXPECT_NEAR(strides, std::round(strides), 1e-6);
  EXPECT_GE(strides, 1.0);
}

TEST(RunnerStage, MaxedChancesPlayTheSuperFastClip) {
  test::RunnerWorld w;
  w.store.SetInt("playerSprintProbability", 1000);
  w.store.SetInt("playerSuperSprintProbability", 1000);
  w.Start();
  w.random.QueueInt(1000);
  w.TapStage();
  w.Frames(12);
  EXPECT_EQ(w.pm().Player->CurrentState(), "SuperFastRun");
  const double super = double(1.01f) * double(1.5f * 0.1f * 1.0f * 1.5f * 1.0f);
  const double strides = w.d().totalDistance() / super;
  EXPECT_GE(strides, 1.0);
  EXPECT_NEAR(strides, std::round(strides), 1e-6);
}

TEST(RunnerStage, ExhaustedRunnerRecoversWhenItsClipEndsEvenFromRest) {
  test::RunnerWorld w;
  w.Start();
  w.d().set_playerCurrentHp(0.0);
  w.pm().ScreenClickFun();  // a tap at empty stamina, counter at 0
  EXPECT_EQ(w.pm().state, State::OutOfHp);
  w.Frames(2);
  EXPECT_EQ(w.pm().Player->CurrentState(), "OutOfHp");
  EXPECT_EQ(w.pm().PlayerHandFront->frame, 3);

  w.Seconds(2.0);
  w.random.QueueInt(1000);
  w.pm().ScreenClickFun();
  EXPECT_EQ(w.random.QueuedInts(), 1u);  // still recovering: ignored

  w.Seconds(0.6);
  EXPECT_FALSE(w.pm().isHpRecovering);
  EXPECT_EQ(w.pm().state, State::Idle);
  w.pm().ScreenClickFun();
  EXPECT_EQ(w.random.QueuedInts(), 0u);
  EXPECT_EQ(w.pm().state, State::SlowRun);
}

TEST(RunnerStage, StaminaRunningOutMidSprintStopsTheRunnerUntilItRecovers) {
  test::RunnerWorld w;
  w.store.SetString("playerRestoreHp", "0.01");  // recovery far below the drain
  w.Start();
  w.d().set_playerCurrentHp(0.12);
  w.pm().runCount = 30.0f;  // a long sprint on a nearly empty tank
  w.pm().state = State::FastRun;
  w.pm().StateUpdate(State::FastRun);
  w.Seconds(1.0);
  EXPECT_TRUE(w.pm().isHpRecovering);
  EXPECT_EQ(w.pm().Player->CurrentState(), "OutOfHp");
  EXPECT_FALSE(w.pm().isFastRun);
  w.Seconds(3.0);
  EXPECT_FALSE(w.pm().isHpRecovering);
}

TEST(RunnerStage, GettingReadyEndsWithTheRaceStartTap) {
  test::RunnerWorld w;
  w.Start();
  w.pm().state = State::Ready;  // as a race start does
  w.pm().StateUpdate(State::Ready);
  EXPECT_TRUE(w.pm().isReadying);
  w.Frames(2);
  EXPECT_EQ(w.pm().Player->CurrentState(), "Ready");
  EXPECT_EQ(w.pm().PlayerHandFront->frame, 1);
  w.random.QueueInt(999);
  w.pm().ScreenClickFun();
  EXPECT_EQ(w.random.QueuedInts(), 1u);  // taps wait for the start

  w.Seconds(1.6);
  EXPECT_FALSE(w.pm().isReadying);
  EXPECT_EQ(w.random.QueuedInts(), 0u);  // the start counted as a tap with its roll
  EXPECT_EQ(w.pm().state, State::SlowRun);
  EXPECT_EQ(w.pm().Player->CurrentState(), "SlowRun");
}

TEST(RunnerStage, RaceResultClipsAndTheReturnToIdle) {
  test::RunnerWorld w;
  w.Start();
  for (State result : {State::Win, State::Lose}) {
    w.pm().state = result;
    w.pm().StateUpdate(result);
    w.Frames(2);
    EXPECT_EQ(w.pm().Player->CurrentState(), result == State::Win ? "Win" : "Lose");
    w.pm().state = State::Idle;
    w.pm().StateUpdate(State::Idle);
    w.Frames(2);
    EXPECT_EQ(w.pm().Player->CurrentState(), "Idle");
  }
  EXPECT_EQ(w.pm().PlayerHandFront->frame, 0);
}

TEST(RunnerStage, EveryClipEventReachesTheRunner) {
  test::RunnerWorld w;
  w.Start(true);
  w.Seconds(3);
  w.pm().state = State::Ready;
  w.pm().StateUpdate(State::Ready);
  w.Seconds(2);
  w.d().set_playerCurrentHp(0.0);
  w.pm().OutOfHpAnimationInvoke();
  w.Seconds(3);
  w.pm().StateUpdate(State::Lose);
  w.Seconds(2);
  EXPECT_TRUE(w.pm().Player->UnhandledEvents().empty());
}

TEST(RecordEdits, HandEditedRecordKeepsTheGameRunning) {
  test::RunnerWorld w;
  w.store.SetInt("runningMachineGoalDistance", 99);
  w.store.SetString("playerCurrentHp", "-5");
  w.store.SetInt("playerLv", 5000);
  w.store.SetInt("currentHair", 99);
  w.store.SetInt("currentCostume", -3);
  w.store.SetInt("currentShose", 26);
  w.store.SetInt("distanceChallegeLv", -7);
  w.store.SetString("currentDistance", "not a number");
  w.Start(true);
  w.goldMode().isGoldMode = true;
  w.Seconds(3);
  w.goldMode().isGoldMode = false;
  w.Seconds(3);
  EXPECT_GE(w.d().playerCurrentHp(), 0.0);
  EXPECT_EQ(w.d().playerLv(), 5000);
  for (double v : {w.pm().playerSpeedSum, w.pm().goldRewardSum, w.d().gold(), w.d().totalDistance()})
    EXPECT_TRUE(std::isfinite(v)) << v;
  EXPECT_GT(w.d().totalDistance(), 0.0);
  // Worn grades are read inside the grade range.
  EXPECT_EQ(w.items().WornGrade(0), 25);
  EXPECT_EQ(w.items().WornGrade(1), 0);
  EXPECT_EQ(w.items().WornGrade(2), 25);
}

}  // namespace
