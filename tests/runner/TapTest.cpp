// Taps, the sprint roll, the run counter and the run states.
#include <gtest/gtest.h>

#include <cmath>

#include "RunnerWorld.h"

namespace {

using State = run::PlayerManager::State;

// The animator holds one flag per look, and exactly one of these should be set at a time.
const char* const kLooks[] = {"IsIdle", "IsSlowRun", "IsFastRun", "IsSuperFastRun"};

// The one run look the animator was told to show, or "" when none or several are set.
std::string ShownLook(run::PlayerManager& pm) {
  std::string shown;
  for (const char* look : kLooks) {
    if (!pm.Player->GetBool(look)) continue;
    // A second set flag ends the search with an empty text, so a flag left over from the previous
    // look fails the comparison instead of being hidden by the array order.
    if (!shown.empty()) return "";
    shown = look;
  }
  return shown;
}

// The two chances and the queued roll go in; state, counter and look are what a single tap from
// rest must produce.
struct RollCase {
  int sprintChance, superChance, roll;
  State state;
  float runCount;
  const char* look;
};

class RollTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollTest, TapFromRestRollsOnceAndSetsCounterAndLook) {
  const RollCase& c = GetParam();
  test::RunnerWorld w;
  w.store.SetInt("playerSprintProbability", c.sprintChance);
  w.store.SetInt("playerSuperSprintProbability", c.superChance);
  w.Start();
  w.random.QueueInt(c.roll);
  // Calling the tap method directly skips touch delivery, so no frame passes and the counter is
  // checked before any decay.
  w.pm().ScreenClickFun();
  EXPECT_EQ(w.pm().criticalNum, c.roll);
  EXPECT_EQ(w.pm().state, c.state);
  EXPECT_FLOAT_EQ(w.pm().runCount, c.runCount);
  EXPECT_EQ(ShownLook(w.pm()), c.look);
}

// A roll wins when it is no higher than the chance. The state tells only whether it won, while the
// look also depends on maxed chances, so FastRun can go with the super-fast look and SlowRun with
// the fast one.
INSTANTIATE_TEST_SUITE_P(
    ChancesAndRolls, RollTest,
    ::testing::Values(
        // The default sprint chance of 10 per mille: 1..10 sprints, 11..1000 jogs.
        RollCase{10, 10, 1, State::FastRun, 10, "IsFastRun"}, RollCase{10, 10, 10, State::FastRun, 10, "IsFastRun"},
        RollCase{10, 10, 11, State::SlowRun, 1, "IsSlowRun"}, RollCase{10, 10, 1000, State::SlowRun, 1, "IsSlowRun"},
        // A maxed sprint chance hands the roll to the super-sprint chance, and every
        // jog runs at the sprint level with the look one grade up.
        RollCase{1000, 10, 10, State::FastRun, 10, "IsSuperFastRun"},
        RollCase{1000, 10, 11, State::SlowRun, 10, "IsFastRun"},
        RollCase{1000, 1000, 1000, State::FastRun, 10, "IsSuperFastRun"}));

TEST(Taps, TapsWithinAQuarterSecondShareOneRollAndChargeTheGaugesOnce) {
  test::RunnerWorld w;
  w.Start();
  w.random.QueueInt(5);
  w.pm().ScreenClickFun();
  ASSERT_EQ(w.pm().state, State::FastRun);
  w.Seconds(0.1);
  EXPECT_LT(w.pm().runCount, 10.0f);
  w.pm().ScreenClickFun();  // no draw queued: a fresh roll would be random
  // The second tap reuses the winning roll of 5, which fills the counter to 10 again. The gauges
  // still stand at 1, since they are charged with the roll and not with the tap.
  EXPECT_FLOAT_EQ(w.pm().runCount, 10.0f);
  EXPECT_EQ(w.random.QueuedInts(), 0u);
  EXPECT_FLOAT_EQ(w.d().goldModeCount(), 1.0f);
  EXPECT_FLOAT_EQ(w.d().feverCount(), 1.0f);

  // Together with the 0.1 s above, 0.3 s have passed since the first roll.
  w.Seconds(0.2);  // past the window: the next tap rolls again
  w.random.QueueInt(700);
  w.pm().ScreenClickFun();
  EXPECT_EQ(w.pm().criticalNum, 700);
  EXPECT_FLOAT_EQ(w.d().goldModeCount(), 2.0f);
}

// A lost roll adds 1 only while the counter is below 6, so the peak lies between 6 and 7 and the
// sprint level of 7 stays out of reach.
TEST(Taps, LostRollsNeverReachTheSprintLevel) {
  test::RunnerWorld w;
  w.Start();
  float highest = 0.0f;
  for (int frame = 0; frame < 180; ++frame) {
    // Taps share rolls, so far more are queued than drawn and no random roll can win by chance.
    w.random.QueueInt(1000);
    w.pm().ScreenClickFun();
    // Read after the tap but before the frame's decay, to catch the peak.
    highest = std::max(highest, w.pm().runCount);
    w.Frames(1);
  }
  EXPECT_LT(highest, 7.0f);
  EXPECT_GE(highest, 6.0f);
  EXPECT_EQ(w.pm().state, State::SlowRun);

  // At 6 or more a lost roll changes nothing at all.
  w.Seconds(0.3);
  w.pm().runCount = 6.2f;
  w.random.QueueInt(999);
  w.pm().ScreenClickFun();
  EXPECT_FLOAT_EQ(w.pm().runCount, 6.2f);
}

TEST(Taps, MaxedSprintChanceRefillsTheCounterOnlyBelowSix) {
  test::RunnerWorld w;
  w.store.SetInt("playerSprintProbability", 1000);
  w.Start();
  w.pm().runCount = 5.5f;
  w.random.QueueInt(500);
  w.pm().ScreenClickFun();
  EXPECT_FLOAT_EQ(w.pm().runCount, 10.0f);
  w.pm().runCount = 6.5f;
  // With nothing added per tap, a change from 6.5 could come only from the refill.
  w.pm().clickPow = 0.0f;
  w.random.QueueInt(500);
  w.pm().ScreenClickFun();
  EXPECT_FLOAT_EQ(w.pm().runCount, 6.5f);
}

// Each case blocks the tap for a different reason. Counter, state, roll and gauges must all stay
// as they were; only the decay rate goes back to 3.
TEST(Taps, IgnoredTapOnlyRestartsTheSlowDecay) {
  // The lambdas capture nothing, so they convert to this plain function pointer.
  struct Case {
    const char* why;
    void (*arrange)(test::RunnerWorld&);
  };
  const Case cases[] = {
      {"recovering", [](test::RunnerWorld& w) { w.pm().isHpRecovering = true; }},
      {"getting ready", [](test::RunnerWorld& w) { w.pm().isReadying = true; }},
      {"race won", [](test::RunnerWorld& w) { w.pm().state = State::Win; }},
      {"race finished", [](test::RunnerWorld& w) { w.races().isDistanceChallengeFinish = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    test::RunnerWorld w;
    w.Start();
    c.arrange(w);
    const State before = w.pm().state;
    w.pm().runCount = 3.0f;
    // The fast decay rate, so that the tap's return to 3 can be seen.
    w.pm().runCountResetPow = 10.0f;
    // A winning roll: if the tap were accepted, the runner would sprint and the queue would be
    // empty.
    w.random.QueueInt(1);
    w.pm().ScreenClickFun();
    EXPECT_FLOAT_EQ(w.pm().runCountResetPow, 3.0f);
    EXPECT_FLOAT_EQ(w.pm().runCount, 3.0f);
    EXPECT_EQ(w.pm().state, before);
    EXPECT_EQ(w.random.QueuedInts(), 1u);
    EXPECT_FLOAT_EQ(w.d().goldModeCount(), 0.0f);
  }
}

TEST(Decay, JogCounterDecaysAtThreeThenTenThenTwoPerSecond) {
  test::RunnerWorld w;
  w.Start();
  const float dt = 0.1f;
  w.pm().runCount = 4.0f;
  w.random.QueueInt(1000);
  w.pm().ScreenClickFun();  // 5, and the slow rate for 0.2 s
  w.Frames(1, dt);
  EXPECT_NEAR(w.pm().runCount, 5.0f - 3.0f * dt, 1e-5);
  // These two frames carry the counter past the 0.2 s slow period, so the next one is measured
  // wholly at the fast rate.
  w.Frames(2, dt);
  float before = w.pm().runCount;
  w.Frames(1, dt);
  EXPECT_NEAR(before - w.pm().runCount, 10.0f * dt, 1e-5);
  // Near rest the counter fades gently.
  w.pm().runCount = 0.9f;
  w.Frames(1, dt);
  EXPECT_NEAR(w.pm().runCount, 0.9f - 2.0f * dt, 1e-5);
  // From 0.7, five frames at 0.2 each would end at −0.3. The counter stops at exactly 0, and that
  // is what turns the state to Idle.
  w.Frames(5, dt);
  EXPECT_EQ(w.pm().runCount, 0.0f);
  EXPECT_EQ(w.pm().state, State::Idle);
  EXPECT_EQ(ShownLook(w.pm()), "IsIdle");
}

TEST(Decay, SprintTurnsIntoJogAfterAboutLnTenSevenths) {
  test::RunnerWorld w;
  w.Start();
  w.random.QueueInt(1);
  w.pm().ScreenClickFun();
  ASSERT_EQ(w.pm().state, State::FastRun);
  // 10 × (1 − 1/60)^n falls below 7 at n = 22 frames, 0.367 s (ln(10/7) = 0.357 s).
  w.Frames(21);
  // The counter is about 7.03 after 21 frames and 6.91 after 22, which pins the switch to a single
  // frame.
  EXPECT_EQ(w.pm().state, State::FastRun);
  w.Frames(1);
  EXPECT_EQ(w.pm().state, State::SlowRun);
  EXPECT_EQ(ShownLook(w.pm()), "IsSlowRun");
}

TEST(Decay, RunSpeedsFollowCounterLevelFeverAndWater) {
  test::RunnerWorld w;
  w.Start();
  w.pm().runCount = 3.0f + 3.0f / 60.0f;  // one frame of slow decay brings it to 3
  w.pm().runCountResetPow = 3.0f;
  w.Frames(1);
  EXPECT_NEAR(w.pm().slowRunSpeed, 1.61f, 1e-5);
  // The animator must receive the same speed that the runner holds.
  EXPECT_FLOAT_EQ(w.pm().Player->GetFloat("SlowRunSpeed"), w.pm().slowRunSpeed);

  w.pm().runCount = 10.0f / (1.0f - 1.0f / 60.0f);  // a fresh sprint after the frame's decay
  w.Frames(1);
  EXPECT_NEAR(w.pm().fastRunSpeed, 1.75f, 1e-4);
  const float dry = w.pm().fastRunSpeed;

  w.pm().isFever = true;
  // Dividing by one frame's decay cancels it, so the counter is 10 again in each comparison and
  // only fever or water changes the speed.
  w.pm().runCount = w.pm().runCount / (1.0f - 1.0f / 60.0f);
  w.Frames(1);
  EXPECT_NEAR(w.pm().fastRunSpeed, dry + 1.0f, 1e-4);

  w.pm().isFever = false;
  w.races().isWaterChallenge = true;
  w.pm().runCount = w.pm().runCount / (1.0f - 1.0f / 60.0f);
  w.Frames(1);
  // Water cuts the animation speed to a tenth, from 1.75 to 0.175. The background and particles
  // follow the counter of 10 instead: 10 × 0.1 + 1 = 2 and (10 + 1) × 10 = 110.
  EXPECT_NEAR(w.pm().fastRunSpeed, dry * 0.1f, 1e-5);
  EXPECT_NEAR(w.pm().WaterBg->currentSpeed, w.pm().runCount * 0.1f + 1.0f, 1e-5);
  EXPECT_NEAR(w.pm().WaterParticleSystem->emissionRate, (w.pm().runCount + 1.0f) * 10.0f, 1e-4);
}

TEST(AutoTouch, TapsFiveTimesASecondBelowTheSprintLevelOnly) {
  // At 64 frames a second, taps come at frames 1, 14, 27, 40 and 53; the rolls, at most one
  // per 0.25 s, at 1, 27 and 53.
  const float dt = 1.0f / 64.0f;
  test::RunnerWorld w;
  w.Start(true);
  // Three of the ten losing rolls are drawn in the first second; the 7 left then serve as a marker
  // for the quiet phases below.
  for (int i = 0; i < 10; ++i) w.random.QueueInt(1000);
  w.Frames(64, dt);
  EXPECT_EQ(w.random.QueuedInts(), 7u);
  EXPECT_EQ(w.pm().state, State::SlowRun);

  // Nothing while sprinting.
  w.pm().runCount = 30.0f;
  w.Frames(64, dt);
  EXPECT_EQ(w.random.QueuedInts(), 7u);

  // Nothing during a race (a course race: a plain race's opponent draws for its own presses).
  w.pm().runCount = 0.0f;
  w.races().isDistanceChallenge = true;
  w.Frames(64, dt);
  EXPECT_EQ(w.random.QueuedInts(), 7u);
}

TEST(AutoTouch, SpaceKeyTapsOnlyInTestMode) {
  for (bool testMode : {false, true}) {
    SCOPED_TRACE(testMode);
    test::RunnerWorld w;
    // Must be set before Start, which hands the mode to the scene.
    w.services.testMode = testMode;
    w.Start();
    w.random.QueueInt(1000);
    w.game->input.KeyDown("Space");
    w.Frames(2);
    // Auto touch is off, so the key is the only possible tap and the queued roll shows whether it
    // counted.
    EXPECT_EQ(w.random.QueuedInts(), testMode ? 0u : 1u);
    EXPECT_EQ(w.pm().state, testMode ? State::SlowRun : State::Idle);
  }
}

TEST(TapArea, TouchOnTheStageRunsTheRunner) {
  test::RunnerWorld w;
  w.Start();
  w.random.QueueInt(1000);
  // Goes through real touch delivery, unlike the direct calls in the other tests, so the stage's
  // tap area must pass the finger on to the runner.
  w.TapStage();
  EXPECT_EQ(w.random.QueuedInts(), 0u);
  EXPECT_EQ(w.pm().state, State::SlowRun);
}

}  // namespace

namespace {

TEST(Taps, EachMaxedChanceShowsTheRunOneGradeFaster) {
  struct Case {
    int sprintChance, superChance;
    State shown;
    const char* look;
  };
  // A maxed sprint chance raises both looks by one grade, and a maxed super chance raises the jog
  // once more, with super-fast as the top. The last row shows that the super chance has no effect
  // until the sprint chance is maxed.
  const Case cases[] = {{10, 10, State::SlowRun, "IsSlowRun"},      {10, 10, State::FastRun, "IsFastRun"},
                        {1000, 10, State::SlowRun, "IsFastRun"},     {1000, 10, State::FastRun, "IsSuperFastRun"},
                        {1000, 1000, State::SlowRun, "IsSuperFastRun"}, {1000, 1000, State::FastRun, "IsSuperFastRun"},
                        {10, 1000, State::SlowRun, "IsSlowRun"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sprintChance) + "/" + std::to_string(c.superChance) + " " + c.look);
    test::RunnerWorld w;
    w.store.SetInt("playerSprintProbability", c.sprintChance);
    w.store.SetInt("playerSuperSprintProbability", c.superChance);
    w.Start();
    // The state is passed in directly, so the look depends only on it and the two chances, with no
    // roll involved.
    w.pm().StateUpdate(c.shown);
    EXPECT_EQ(ShownLook(w.pm()), c.look);
  }
}

}  // namespace
