// The course tables, the goal ladder built from them, level changes and the panel's texts.
#include <gtest/gtest.h>

#include <cmath>

#include "RunnerWorld.h"

namespace {

// Checks the race and goal tables, the moves along the goal ladder and the texts drawn from them.
// Tests seed the store, start the scene, call ChangeGoalDistance with 1 for up or 0 for down, and
// read level, progress and rewards back. The stored distanceChallegeLv caps the climb, so tests
// that need higher levels write it before Start. Table values reach 1e28, where a fixed difference
// means nothing, so the helper here compares the ratio with 1.
void ExpectRelative(double actual, double expected, double tolerance = 1e-6) {
  EXPECT_NEAR(actual / expected, 1.0, tolerance) << actual << " vs " << expected;
}

TEST(Courses, TablesGrowTenfoldEveryTwoEntries) {
  test::RunnerWorld w;
  w.Start();
  const events::OpponentData& o = *events::OpponentData::instance;
  ASSERT_EQ(o.opponentDistanceGoal.size(), 51u);
  ASSERT_EQ(o.waterDistanceGoal.size(), 26u);
  struct Row {
    int k;
    double goal, raceTime;
  };
  // The opponent's speed is the goal divided by the race time, 75 / 50 = 1.5 for the first. In
  // these rows the time gains 5 per entry and is back at 50 for entry 10.
  for (const Row& r : {Row{0, 75, 50}, Row{1, 250, 55}, Row{2, 750, 60}, Row{9, 2.5e6, 95}, Row{10, 7.5e6, 50},
                       Row{49, 2.5e26, 95}}) {
    SCOPED_TRACE(r.k);
    ExpectRelative(o.opponentDistanceGoal[size_t(r.k)], r.goal, 1e-12);
    ExpectRelative(o.opponentSpeed[size_t(r.k)], r.goal / r.raceTime, 1e-12);
  }
  EXPECT_EQ(o.opponentSpeed[0], 1.5);
  // Race k runs the length of ladder goal k + 1: race 0 is 50 like goal 1, and race 49 is 1e26
  // like goal 50. The last race, 5e26, has no ladder goal.
  EXPECT_EQ(o.distanceGoal[0], 50.0);
  EXPECT_EQ(o.distanceGoal[3], 1000.0);
  ExpectRelative(o.distanceGoal[49], 1e26, 1e-12);
  ExpectRelative(o.distanceGoal[50], 5e26, 1e-12);
  EXPECT_EQ(o.waterDistanceGoal[0], 1000.0);
  ExpectRelative(o.waterDistanceGoal[25], 1e28, 1e-12);
  EXPECT_EQ(o.waterChallengeGemReward, 300);
  EXPECT_EQ(o.availableOpponentLimit, 51);
  EXPECT_EQ(o.availableWaterChallengeLimit, 26);
  // First, middle and last entry. At entry 0, where a goal pays 5 gold, the two kinds of race pay
  // 50 and 55.
  for (size_t k : {size_t(0), size_t(7), size_t(50)}) {
    EXPECT_EQ(o.challengeGoldReward[k], 10.0 * w.goals().goldReward[k]);
    EXPECT_EQ(o.challengeExpReward[k], 10.0 * w.goals().expReward[k]);
    EXPECT_EQ(o.distanceChallengeGoldReward[k], 11.0 * w.goals().goldReward[k]);
    EXPECT_EQ(o.distanceChallengeExpReward[k], 11.0 * w.goals().expReward[k]);
  }
}

TEST(GoalLadder, TellingRows) {
  test::RunnerWorld w;
  w.Start();
  const run::GoalManager& g = w.goals();
  ASSERT_EQ(g.goalDistance.size(), 51u);
  struct Row {
    int k;
    double goal, goldMode, gold, exp;
  };
  // Gold is the goal times 0.5 + 0.1k and experience the goal times 1 + 0.1k, so level 5 gives
  // 5000 × 1.0 and 5000 × 1.5. The gold mode distance is one and a half times the goal.
  const Row rows[] = {{0, 10, 15, 5, 10},          {1, 50, 75, 30, 55},
                      {2, 100, 150, 70, 120},      {3, 500, 750, 400, 650},
                      {4, 1000, 1500, 900, 1400},  {5, 5000, 7500, 5000, 7500},
                      {10, 1e6, 1.5e6, 1.5e6, 2e6}, {20, 1e11, 1.5e11, 2.5e11, 3e11},
                      {50, 1e26, 1.5e26, 5.5e26, 6e26}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.k);
    const size_t k = size_t(r.k);
    ExpectRelative(g.goalDistance[k], r.goal);
    ExpectRelative(g.goldModeDistance[k], r.goldMode);
    ExpectRelative(g.goldReward[k], r.gold);
    ExpectRelative(g.expReward[k], r.exp);
  }
  // The reward factors are single precision: level 1 pays 50 × 0.6f.
  EXPECT_EQ(g.goldReward[1], 50.0 * double(1.0f * 0.1f + 0.5f));
}

TEST(GoalLadder, UpNeedsTheDistanceRaceOfThatLevel) {
  test::RunnerWorld w;
  w.Start();  // no distance race won yet
  w.d().set_currentDistance(7.0);
  w.goals().ChangeGoalDistance(1);
  EXPECT_EQ(w.d().runningMachineGoalDistance(), 0);
  // A refused change must leave the progress alone; only a real change of level drops it.
  EXPECT_EQ(w.d().currentDistance(), 7.0);
  EXPECT_EQ(w.Messages("BtnNo01Efx"), 1);  // message 16
  EXPECT_EQ(w.Effects("SelectEfx"), 0);
}

TEST(GoalLadder, ChangingLevelDropsProgressAndFollowsWithTheRewards) {
  test::RunnerWorld w;
  w.store.SetInt("distanceChallegeLv", 5);
  w.Start();
  w.d().set_currentDistance(9.9);
  w.goals().ChangeGoalDistance(1);
  EXPECT_EQ(w.d().runningMachineGoalDistance(), 1);
  EXPECT_EQ(w.d().currentDistance(), 0.0);
  // The test does not call AbilitySumUpdate, so the level change itself has to bring the reward
  // sums up to date.
  EXPECT_DOUBLE_EQ(w.pm().goldRewardSum, w.goals().goldReward[1]);
  EXPECT_EQ(w.goals().GoalDistanceText->text, "50 m");
  EXPECT_EQ(w.Effects("SelectEfx"), 1);

  // From level 1 the first three presses climb to 4 and the last two are refused.
  for (int i = 0; i < 5; ++i) w.goals().ChangeGoalDistance(1);
  EXPECT_EQ(w.d().runningMachineGoalDistance(), 4);  // distanceChallegeLv − 1
  w.d().set_currentDistance(4.5);
  w.goals().ChangeGoalDistance(0);  // down drops the progress too
  EXPECT_EQ(w.d().runningMachineGoalDistance(), 3);
  EXPECT_EQ(w.d().currentDistance(), 0.0);
  // Six presses from level 3 go past the bottom, where the level has to stay at 0.
  for (int i = 0; i < 6; ++i) w.goals().ChangeGoalDistance(0);
  EXPECT_EQ(w.d().runningMachineGoalDistance(), 0);
  EXPECT_DOUBLE_EQ(w.pm().goldRewardSum, 5.0);
}

TEST(GoalLadder, TopLevelRefusesOrPlaysTheSoundByTheDistanceRaceLevel) {
  // Every race won leaves "distanceChallegeLv" at 51, so level 50 is the highest
  // selectable and up is refused; only a level beyond the last course reaches the branch
  // that plays the sound and changes nothing.
  struct Case {
    int distanceChallegeLv, refusals, sounds;
  };
  for (const Case& c : {Case{51, 1, 0}, Case{52, 0, 1}}) {
    SCOPED_TRACE(c.distanceChallegeLv);
    test::RunnerWorld w;
    w.store.SetInt("distanceChallegeLv", c.distanceChallegeLv);
    w.store.SetInt("runningMachineGoalDistance", 50);
    w.Start();
    w.d().set_currentDistance(3.0);
    w.goals().ChangeGoalDistance(1);
    EXPECT_EQ(w.d().runningMachineGoalDistance(), 50);
    // Neither outcome may drop the progress, because the level stays the same.
    EXPECT_EQ(w.d().currentDistance(), 3.0);
    EXPECT_EQ(w.Messages("BtnNo01Efx"), c.refusals);
    EXPECT_EQ(w.Effects("SelectEfx"), c.sounds);
  }
}

TEST(GoalLadder, HandEditedLevelsAreReadInsideTheLadder) {
  test::RunnerWorld w;
  w.store.SetInt("runningMachineGoalDistance", 99);
  w.store.SetInt("distanceChallegeLv", 99);
  w.Start();
  EXPECT_EQ(w.goals().GoalLevel(), 50);
  EXPECT_DOUBLE_EQ(w.pm().goldRewardSum, w.goals().goldReward[50]);
  // Well past the top goal of 1e26, so a single stride is enough to reach the payout.
  w.d().set_currentDistance(1e27);
  w.pm().AddDistanceSlowRun();  // pays the top goal
  ExpectRelative(w.d().gold(), w.goals().goldReward[50], 1e-14);
  w.goals().ChangeGoalDistance(0);
  // The step starts from the level as read inside the ladder: 50 − 1 = 49, not 98.
  EXPECT_EQ(w.d().runningMachineGoalDistance(), 49);

  w.d().set_runningMachineGoalDistance(-4);
  w.goals().ChangeGoalDistance(1);
  // −4 is read as 0 before the step, so up leads to 1 and not to −3.
  EXPECT_EQ(w.d().runningMachineGoalDistance(), 1);
}

TEST(RunningMachinePanel, GoalTextsInMetresAndKilometres) {
  test::RunnerWorld w;
  w.store.SetInt("distanceChallegeLv", 52);
  w.Start();
  run::GoalManager& g = w.goals();
  struct Row {
    int level;
    std::string text;
  };
  // From 1000 metres on the text is in kilometres. Level 20 is 1e11 metres, so 100000000
  // kilometres go through ChangeNumber.
  const Row rows[] = {{3, "500 m"}, {4, "1 km"}, {20, w.ui().ChangeNumber("100000000") + " km"}};
  for (const Row& r : rows) {
    // Writing the level straight into the record skips ChangeGoalDistance, so the panel has to be
    // redrawn by hand, and the reward sums stay behind until AbilitySumUpdate runs below.
    w.d().set_runningMachineGoalDistance(r.level);
    g.UpdateRunningMachinePanel();
    EXPECT_EQ(g.GoalDistanceText->text, r.text) << r.level;
  }
  w.pm().AbilitySumUpdate();
  g.UpdateRunningMachinePanel();
  EXPECT_EQ(g.GoldRewardText->text, w.ui().ChangeNumber(w.pm().goldRewardSum));
  EXPECT_EQ(g.ExpRewardText->text, w.ui().ChangeNumber(w.pm().expRewardSum));
  EXPECT_EQ(g.RunningMachineImage->sprite, w.pm().RunningMachineSprite[0]);
}

TEST(RunningMachinePanel, LifetimeDistanceTexts) {
  test::RunnerWorld w;
  w.Start();
  w.panels().PanelOnOff(ui::PanelOnOffManager::RunningMachine);  // the label lives on that panel
  ASSERT_TRUE(w.goals().TotalDistanceText->ActiveInHierarchy());
  struct Row {
    double metres;
    std::string text;
  };
  // Metres lose their decimals, and the middle range keeps three decimals of a kilometre.
  // 12345678901 metres are 12345678.901 kilometres, which rounds up to 12345679 before
  // ChangeNumber shortens it.
  const Row rows[] = {{999.4, "999 m"},
                      {1234567, "1,234.567 km"},
                      {12345678901.0, w.ui().ChangeNumber("12345679") + " km"}};
  for (const Row& r : rows) {
    w.d().set_totalDistance(r.metres);
    w.Frames(1);  // the label redraws every frame while it shows
    EXPECT_EQ(w.goals().TotalDistanceText->text, r.text) << r.metres;
  }
}

TEST(RunningMachinePanel, Captions) {
  test::RunnerWorld w;
  w.Start();
  // Captions are built from the language table, and one caption may join two entries with a space,
  // as the first does.
  w.goals().UpdateText();
  EXPECT_EQ(w.goals().InfoText[0]->text, w.T(34) + " " + w.T(2));
  EXPECT_EQ(w.goals().InfoText[3]->text, w.T(41));
}

}  // namespace
