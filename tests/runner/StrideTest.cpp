// Strides: distance, stamina, goal and gold-mode rewards, the experience glide, recovery.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RunnerWorld.h"
#include "record/DoubleText.h"

namespace {

using State = run::PlayerManager::State;

// Speed sum of a fresh record: level 1 gives 1.01 in single precision.
const double kFreshSpeed = double(1.01f);

// Lets a table row or a loop name one of the runner's three stride methods and hand it to Stride.
enum class Step { Slow, Fast, Super };

// Calls the stride method directly instead of letting a clip event do it, so a test pays exactly
// the strides it asks for and no frame passes in between.
void Stride(run::PlayerManager& pm, Step step) {
  switch (step) {
    case Step::Slow: pm.AddDistanceSlowRun(); break;
    case Step::Fast: pm.AddDistanceFastRun(); break;
    case Step::Super: pm.AddDistanceSuperRun(); break;
  }
}

// Both factors hold for a record with default keys. They are computed in float and widened
// afterwards: 0.05f differs from 0.05 by about 7e-10, which the tight tolerances of the test would
// notice.
struct StrideCase {
  Step step;
  bool water;
  double distanceFactor;  // metres per unit of speed sum
  double staminaFactor;   // stamina per unit of speed sum
};

class StrideTest : public ::testing::TestWithParam<StrideCase> {};

// A dry slow stride of a fresh record moves 1.01 × 0.125 = 0.12625 m and drains 1.01 × 0.05 =
// 0.0505 stamina. In the water race the same stride moves as far but drains 0.202.
TEST_P(StrideTest, MovesBySpeedTimesFactorAndDrainsStamina) {
  const StrideCase& c = GetParam();
  test::RunnerWorld w;
  w.Start();  // absent keys: both sprint factors 1.5
  w.races().isWaterChallenge = c.water;
  const double hp = w.d().playerCurrentHp();
  Stride(w.pm(), c.step);
  const double moved = c.water ? w.races().waterChallengeCurrentDistance : w.d().totalDistance();
  EXPECT_NEAR(moved, kFreshSpeed * c.distanceFactor, 1e-14);
  // On land both distances grow alike, because one stride stays far below the first goal of 10 m
  // and nothing is reset. In the water race the training distance must stay at 0.
  EXPECT_EQ(w.d().currentDistance(), c.water ? 0.0 : moved);
  EXPECT_NEAR(w.d().playerCurrentHp(), hp - kFreshSpeed * c.staminaFactor, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StrideTest,
    ::testing::Values(StrideCase{Step::Slow, false, double(0.125f), double(0.05f)},
                      StrideCase{Step::Fast, false, double(1.5f * 0.05f * 1.0f), double(0.05f)},
                      StrideCase{Step::Super, false, double(1.5f * 0.1f * 1.0f * 1.5f * 1.0f), double(0.1f)},
                      // Water: the distance is the race's and the stamina drain four times as high.
                      StrideCase{Step::Slow, true, double(0.125f), double(4.0f * 0.05f)},
                      StrideCase{Step::Super, true, double(1.5f * 0.1f * 1.0f * 1.5f * 1.0f), double(4.0f * 0.1f)}));

TEST(Strides, FastStepOfSprintSpeedOnePointFiveMovesPointZeroSevenFive) {
  test::RunnerWorld w;
  w.Start();
  // Strides read the speed sum as it stands, so a test can overwrite it after the start.
  w.pm().playerSpeedSum = 1.0;
  w.pm().AddDistanceFastRun();
  EXPECT_NEAR(w.d().totalDistance(), 0.075, 1e-8);
}

TEST(Strides, RaceStepsLeaveTrainingDistanceAndGoldAlone) {
  test::RunnerWorld w;
  w.Start();
  w.races().isChallenge = true;
  // One centimetre short of the 10 m goal: ten super strides cover about 2.27 m, so a single one
  // leaking into training would pay gold and reset this distance.
  w.d().set_currentDistance(9.99);
  for (int i = 0; i < 10; ++i) w.pm().AddDistanceSuperRun();
  EXPECT_GT(w.races().challengeCurrentDistance, 0.0);
  EXPECT_EQ(w.d().totalDistance(), 0.0);
  EXPECT_DOUBLE_EQ(w.d().currentDistance(), 9.99);
  EXPECT_EQ(w.d().gold(), 0.0);
  w.pm().DistanceToZero();
  EXPECT_EQ(w.races().challengeCurrentDistance, 0.0);
}

TEST(Rewards, ReachingTheGoalPaysOnceAndDropsTheRest) {
  test::RunnerWorld w;
  w.Start();
  w.d().set_currentDistance(9.9);
  w.pm().playerSpeedSum = 1.2;  // a slow stride of 0.15 m: to 10.05 of 10
  w.pm().AddDistanceSlowRun();
  EXPECT_EQ(w.d().currentDistance(), 0.0);
  EXPECT_EQ(w.d().gold(), 5.0);
  // The reward raises only the target here; the experience bar glides towards it in later frames.
  EXPECT_EQ(w.pm().destiExp, 10.0);
  EXPECT_EQ(w.Rewards("Coin01Efx"), 1);
  EXPECT_EQ(w.ui().GoldAddAmountText->text, "+5");
  EXPECT_EQ(w.ui().ExpAddAmountText->text, "+10");
  // No frame has run since the payment, so this is the scale that the payment itself set.
  EXPECT_FLOAT_EQ(w.ui().GoldAddAmountText->scale.x, 1.5f);

  // A stride many goals long still pays one goal.
  w.pm().playerSpeedSum = 1000.0;
  // The stride is 1000 × 0.125 = 125 m, or 12.5 goals, yet gold rises by 5 just once. The total
  // distance keeps the full length while the goal distance restarts at 0.
  w.pm().AddDistanceSlowRun();
  EXPECT_EQ(w.d().gold(), 10.0);
  EXPECT_EQ(w.d().currentDistance(), 0.0);
  EXPECT_NEAR(w.d().totalDistance(), 0.15 + 125.0, 1e-9);
}

TEST(Rewards, GoldModePaysAtLeastOneGoldPerStrideAndTenGoalsAtItsGoal) {
  test::RunnerWorld w;
  w.store.SetInt("distanceChallegeLv", 3);  // gold mode pays by level 2: gold reward 70
  w.Start();
  w.goldMode().isGoldMode = true;
  // With this factor the plain share of a stride would be 70 × 0.1 × 0.001 = 0.007 gold, so the
  // minimum of 1 takes over.
  w.pm().gemToGoldPow = 0.001;
  w.pm().AddDistanceSlowRun();
  EXPECT_EQ(w.d().gold(), 1.0);
  EXPECT_EQ(w.pm().goldModeRunReward, 1.0);

  w.pm().gemToGoldPow = 1.0;
  w.pm().AddDistanceSlowRun();
  // A tenth of the level's gold reward, here 7, is paid for each stride.
  const double runReward = w.goals().goldReward[2] * double(0.1f);
  EXPECT_DOUBLE_EQ(w.pm().goldModeRunReward, runReward);
  EXPECT_EQ(w.ui().ExpAddAmountText->text, "");

  // Starting right at the gold-mode goal makes the next stride complete it, whatever its length.
  w.d().set_currentDistance(w.goals().goldModeDistance[2]);
  const double before = w.d().gold();
  w.pm().AddDistanceSlowRun();
  EXPECT_DOUBLE_EQ(w.pm().goldModeCompleteReward, w.goals().goldReward[2] * 10.0);
  // Gold rises by 10 × 70 = 700 and no more: the completing stride does not add its own share of 7
  // on top.
  EXPECT_NEAR(w.d().gold(), before + w.goals().goldReward[2] * 10.0, 1e-9);
  EXPECT_EQ(w.d().currentDistance(), 0.0);
  EXPECT_EQ(w.pm().destiExp, 0.0);  // gold mode pays no experience
}

// The step is a share of the gap that remains, so the bar slows as it nears the target: first 100
// / 20 = 5, then 95 / 20 = 4.75. It counts frames, not seconds.
TEST(Experience, BarGlidesATwentiethOfTheGapPerFrame) {
  test::RunnerWorld w;
  w.Start();
  w.pm().destiExp = 100.0;
  w.Frames(1);
  EXPECT_DOUBLE_EQ(w.d().currentExp(), 5.0);
  w.Frames(1);
  EXPECT_DOUBLE_EQ(w.d().currentExp(), 5.0 + 95.0 / 20.0);
}

TEST(Experience, LargeRewardCarriesIntoTheNextLevelOnlyWhileTheCarryIsPositive) {
  test::RunnerWorld w;
  w.Start();
  w.pm().destiExp = 180.0;  // level 1 needs 50
  // The target was set by hand, so the carry has to be worked out by hand too: 180 − 50 = 130. A
  // goal payment does this itself.
  w.pm().CarryExpOverflow();
  EXPECT_EQ(w.pm().destiExp02, 130.0);

  // Both loops share this limit, so a level that is never reached fails the checks below instead
  // of hanging the test.
  int frames = 0;
  while (w.d().playerLv() < 2 && frames++ < 600) w.Frames(1);
  EXPECT_EQ(w.pm().destiExp, 130.0);
  // On the level-up the carry becomes the new target and the next carry is taken from it: level 2
  // needs 100, which leaves 130 − 100 = 30.
  EXPECT_EQ(w.pm().destiExp02, 30.0);
  while (w.d().playerLv() < 3 && frames++ < 600) w.Frames(1);
  EXPECT_EQ(w.pm().destiExp, 30.0);
  // Level 3 needs 200, so the carry is 30 − 200 = −170. A carry that is not positive grants no
  // further level, and the bar comes to rest at 30.
  EXPECT_EQ(w.pm().destiExp02, -170.0);

  w.Seconds(5);
  EXPECT_EQ(w.d().playerLv(), 3);
  EXPECT_NEAR(w.d().currentExp(), 30.0, 1e-4);
  EXPECT_EQ(w.Messages("LevelUp"), 2);
  // The sums follow the level.
  EXPECT_DOUBLE_EQ(w.pm().playerLvBuff, double(3.0f * 0.01f + 1.0f));
}

TEST(Experience, AtTheTopLevelExperienceStillGlidesButNoLevelIsGained) {
  test::RunnerWorld w;
  w.store.SetInt("playerLv", 1000);
  w.Start();
  w.pm().destiExp = 1e300;
  w.Seconds(2);
  EXPECT_EQ(w.d().playerLv(), 1000);
  // After 120 frames the gap has shrunk to 0.95^120, about 0.2 percent, so the bar stands near
  // 9.98e299.
  EXPECT_GT(w.d().currentExp(), 9e299);
  EXPECT_EQ(w.Messages("LevelUp"), 0);
}

TEST(Stamina, RecoveryAddsTheRecoverySumEverySecondAndStopsAtTheMaximum) {
  for (bool water : {false, true}) {
    SCOPED_TRACE(water);
    test::RunnerWorld w;
    w.Start();
    w.races().isWaterChallenge = water;
    w.d().set_playerCurrentHp(-3.0);  // recovery lifts a negative value to 0 first
    // Each frame is as long as one recovery wait, so 20 frames make 20 steps of 0.0505, or half of
    // that in water.
    w.Frames(20, 0.05f);
    const double perStep = kFreshSpeed * double(0.05f) * (water ? 0.5 : 1.0);
    EXPECT_NEAR(w.d().playerCurrentHp(), 20 * perStep, 1e-9);
  }
  test::RunnerWorld w;
  w.Start();
  w.d().set_playerCurrentHp(10.0);
  // Ten steps would add another 0.505; the clamp has to hold the value at the maximum sum.
  w.Frames(10, 0.05f);
  EXPECT_NEAR(w.d().playerCurrentHp(), w.pm().playerMaxHpSum, 1e-12);
}

TEST(Stamina, DrainBelowZeroStopsAtZeroAndExhaustsTheRunner) {
  test::RunnerWorld w;
  w.Start();
  // The stride drains 0.0505, more than is left, so the result of −0.0405 is cut to 0 and the
  // runner counts as exhausted.
  w.d().set_playerCurrentHp(0.01);
  w.pm().AddDistanceSlowRun();
  EXPECT_EQ(w.d().playerCurrentHp(), 0.0);
  EXPECT_TRUE(w.pm().isHpRecovering);
  EXPECT_EQ(w.pm().state, State::OutOfHp);
  // Checked before a frame runs, while the trigger is still waiting for the animator.
  EXPECT_TRUE(w.pm().Player->IsTriggerSet("OutOfHp"));
}

TEST(Limits, HugeAmountsStayFiniteAndReadBackAsWritten) {
  test::RunnerWorld w;
  w.store.SetString("gold", "1E+300");
  // Just below the largest double, about 1.8e308, so a careless sum would turn infinite.
  w.store.SetString("totalDistance", "1.7E+308");
  w.store.SetString("playerSpeed", "1E+280");
  w.store.SetInt("playerLv", 999);
  w.store.SetInt("currentShose", 25);
  w.store.SetInt("shoseSumYY", 1);
  w.Start();
  ASSERT_TRUE(std::isfinite(w.pm().playerSpeedSum));
  for (int i = 0; i < 200; ++i) {
    // Far beyond the goal, so each of the 200 strides pays a reward on top of the huge gold
    // amount.
    w.d().set_currentDistance(1e30);
    w.pm().AddDistanceSlowRun();
  }
  w.Seconds(1);
  for (double v : {w.d().gold(), w.d().currentExp(), w.d().playerCurrentHp(), w.pm().destiExp})
    EXPECT_TRUE(std::isfinite(v)) << v;
  EXPECT_GE(w.d().gold(), 1e300);
  const std::string stored = w.store.GetString("gold", "");
  // The amount in use and the stored text must agree, or a reload would change the player's gold.
  EXPECT_EQ(record::FormatDoubleText(w.d().gold()), stored);
  EXPECT_EQ(w.d().playerLv(), 999);  // 1.3e302 of experience is not there yet
}

}  // namespace

namespace {

TEST(Strides, SprintStridesAndTheDrainReadTheirOwnRelics) {
  test::RunnerWorld w;
  // A different level on every relic, so a stride reading the wrong one shows.
  for (int r = 1; r <= 11; ++r) w.store.SetInt((r < 10 ? "relicLv0" : "relicLv") + std::to_string(r), r + 1);
  w.Start();
  const std::vector<float>& relic = w.items().relicBuff;
  run::PlayerManager& pm = w.pm();
  // At speed 1 the expected distance is the bare factor.
  pm.playerSpeedSum = 1.0;
  const float sprint = w.d().playerSprintSpeed(), super = w.d().playerSuperSprintSpeed();
  struct Row {
    Step step;
    double distance, stamina;
  };
  // The slow stride uses no sprint relic, the fast one uses relic[1], and the super one uses
  // relic[1] and relic[10].
  const Row rows[] = {{Step::Slow, double(0.125f), double(0.05f)},
                      {Step::Fast, double(sprint * 0.05f * relic[1]), double(0.05f)},
                      {Step::Super, double(sprint * 0.1f * relic[1] * super * relic[10]), double(0.1f)}};
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.step));
    // Each row starts from the same values, so earlier strides cannot reach a goal or shift the
    // expected stamina.
    w.d().set_totalDistance(0.0);
    w.d().set_currentDistance(0.0);
    w.d().set_playerCurrentHp(5.0);
    Stride(pm, r.step);
    // The record keeps 15 digits; neighbouring relics differ by far more.
    EXPECT_NEAR(w.d().totalDistance(), r.distance, 1e-14);
    // Without fever the drain is the speed times the step, scaled by the stamina relic.
    EXPECT_NEAR(w.d().playerCurrentHp(), 5.0 - r.stamina * double(relic[6]), 1e-12);
  }
}

TEST(Rewards, ADistanceExactlyAtTheGoalPays) {
  test::RunnerWorld w;
  w.Start();
  // The goal test must include equality: 10 of 10 pays.
  w.d().set_currentDistance(10.0);
  w.pm().playerSpeedSum = 0.0;  // the stride adds nothing: the goal is met exactly
  w.pm().AddDistanceSlowRun();
  EXPECT_EQ(w.d().gold(), 5.0);
  EXPECT_EQ(w.d().currentDistance(), 0.0);
}

TEST(Rewards, AGoalRewardLargerThanTheLevelCarriesOver) {
  test::RunnerWorld w;
  w.Start();
  w.pm().expRewardSum = 180.0;  // level 1 needs 50
  w.d().set_currentDistance(10.0);
  // The test never calls CarryExpOverflow, so the carry of 180 − 50 = 130 must come from the goal
  // payment itself.
  w.pm().AddDistanceSlowRun();
  EXPECT_EQ(w.pm().destiExp, 180.0);
  EXPECT_EQ(w.pm().destiExp02, 130.0);
}

TEST(Experience, TheLevelUpThresholdIsTheRequirementLessASinglePrecisionHundredth) {
  // Between 50 - 0.01 and 50 - 0.01f: only a double hundredth would level up.
  const double justBelow = 50.0 - double(0.01f) - 1e-10;
  // Guards the premise: justBelow lies above the double threshold of 49.99 but below the float one
  // of about 49.9900000002.
  ASSERT_GT(justBelow, 50.0 - 0.01);
  test::RunnerWorld w;
  w.Start();
  w.d().set_currentExp(justBelow);
  // Bar and target are equal, so the glide adds nothing and the value under test stays put.
  w.pm().destiExp = justBelow;
  w.Frames(1);
  EXPECT_EQ(w.d().playerLv(), 1);
  w.d().set_currentExp(49.9901);
  w.pm().destiExp = w.d().currentExp();
  w.Frames(1);
  EXPECT_EQ(w.d().playerLv(), 2);
}

TEST(Experience, TheCarryStopsAtTheTopLevel) {
  test::RunnerWorld w;
  w.store.SetInt("playerLv", 999);
  w.Start();
  const double need = record::GameManager::instance->LvExpAt(999);
  // Three times the requirement leaves a carry of two, enough for further levels if there were
  // any.
  w.pm().destiExp = need * 3.0;
  w.pm().CarryExpOverflow();
  ASSERT_GT(w.pm().destiExp02, 0.0);
  int frames = 0;
  while (w.d().playerLv() < 1000 && frames++ < 600) w.Frames(1);
  ASSERT_EQ(w.d().playerLv(), 1000);
  EXPECT_EQ(w.pm().destiExp, 0.0);  // nothing spills into a level that does not exist
  w.Seconds(1);
  EXPECT_EQ(w.d().currentExp(), 0.0);
}

TEST(Stamina, TheFirstRecoveryStepRunsAsTheSceneStarts) {
  test::RunnerWorld w;
  w.store.SetString("playerCurrentHp", "2");
  w.Start();
  w.Frames(1, 0.01f);  // far less than one 0.05 s wait
  // Exactly one step of 0.0505 was added; a second would give 2.101.
  EXPECT_NEAR(w.d().playerCurrentHp(), 2.0 + double(1.01f) * double(0.05f), 1e-12);
}

}  // namespace
