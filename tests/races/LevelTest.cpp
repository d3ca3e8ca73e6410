/*
 * Checks what a decided race leaves in the record: the level of its kind, the cool-down, gold,
 * experience and gems, and the completion panel. A test sets a level, runs and wins or loses a
 * race, and then presses the result button, which is the step that pays, raises the level and
 * closes the race. The argument of ChallengeResultBtn is the reward multiplier: 1 for the plain
 * button, 3 for the tripled reward. Other tests cover the cool-down countdown and records whose
 * values lie outside the course tables.
 */
#include <gtest/gtest.h>

#include "RaceWorld.h"

namespace test {
namespace {

using Kind = RaceWorld::Kind;

// One row of the level table: the record before the race, the course that is won, and what must be
// found after the reward is collected. For plain races the overall course number is tab * 10 +
// num, so tab 4 with entry 10 is opponent 50.
struct LevelCase {
  const char* name;
  Kind kind;
  int level;   // the kind's level before the race
  int tab;     // plain races: the tab of the entry
  int num;     // the 1-based entry
  int levelAfter;
  int coolDownAfter;
  bool completePanel;
};

// Writes the level straight into the record, so a test can stand anywhere in a series without
// racing up to it. Whatever is neither Plain nor Distance counts as water, as in the two readers
// below.
void SetLevel(RaceWorld& w, Kind kind, int level) {
  if (kind == Kind::Plain) w.d().set_challegeLv(level);
  else if (kind == Kind::Distance) w.d().set_distanceChallegeLv(level);
  else w.d().set_waterChallegeLv(level);
}
int Level(RaceWorld& w, Kind kind) {
  return kind == Kind::Plain ? w.d().challegeLv() : kind == Kind::Distance ? w.d().distanceChallegeLv() : w.d().waterChallegeLv();
}
// The remaining cool-down of a kind in seconds. The three kinds count separately, so a replay in
// one does not block the others.
int CoolDown(RaceWorld& w, Kind kind) {
  return kind == Kind::Plain      ? w.d().challengeCoolTimeRemain()
         : kind == Kind::Distance ? w.d().challengeDistanceCoolTimeRemain()
                                  : w.d().waterChallengeCoolTimeRemain();
}

TEST(RaceLevels, AWinAboveTheBeatenCoursesRaisesTheLevelAReplayCoolsDown) {
  // A win raises the level when the course number equals it. Level 1 with entry 1 gives 2 and no
  // cool-down, while level 5 with entry 1 is a replay that keeps 5 and sets 60 s. Water differs:
  // its raising wins set 60 s too. The panel opens on the step from 50 to 51, or from 25 to 26 for
  // water, and not again on the step from 26 to 27.
  const LevelCase cases[] = {
      {"first plain win", Kind::Plain, 1, 0, 1, 2, 0, false},
      {"plain replay", Kind::Plain, 5, 0, 1, 5, 60, false},
      {"last opponent", Kind::Plain, 50, 4, 10, 51, 0, true},
      {"plain after the series", Kind::Plain, 51, 2, 3, 51, 60, false},
      {"first distance win", Kind::Distance, 1, 0, 1, 2, 0, false},
      {"distance replay", Kind::Distance, 9, 0, 4, 9, 60, false},
      {"last distance course", Kind::Distance, 50, 0, 50, 51, 0, true},
      {"water win", Kind::Water, 1, 0, 1, 2, 60, false},
      {"water course 25", Kind::Water, 25, 0, 25, 26, 60, true},
      {"the last water course, once more", Kind::Water, 26, 0, 26, 27, 60, false},
  };
  for (const LevelCase& c : cases) {
    // A new world for each row, so no level or cool-down carries over from the row before.
    RaceWorld w;
    w.Start();
    SetLevel(w, c.kind, c.level);
    // Must come before the start, because a plain entry number is resolved within the selected
    // tab. The other kinds use the number alone.
    w.courses().currentChallengeKind = c.tab;
    w.StartAndGo(c.kind, c.num);
    ASSERT_TRUE(w.races().AnyRace()) << c.name;
    w.Win(c.kind);
    ASSERT_TRUE(w.races().isWin) << c.name;
    // The reward button appears 1.5 s after the result, so a click any sooner would find it
    // hidden.
    w.Seconds(1.6);
    ASSERT_TRUE(w.races().RewardBtn->ActiveSelf()) << c.name;
    w.Click("ChallengeManager.ChallengeResultBtn", "1");
    EXPECT_EQ(Level(w, c.kind), c.levelAfter) << c.name;
    EXPECT_EQ(CoolDown(w, c.kind), c.coolDownAfter) << c.name;
    EXPECT_EQ(w.races().ChallengeCompletePanel->ActiveSelf(), c.completePanel) << c.name;
    EXPECT_FALSE(w.races().AnyRace()) << c.name;
  }
}

TEST(RaceLevels, APlainWinPaysTheBuffedRewardAndTheTripleTriplesIt) {
  for (int num : {1, 3}) {
    RaceWorld w;
    w.Start();
    w.StartAndGo(Kind::Plain, 1);
    // Worked out before the win from the race's base reward and the runner's buff sum, so the
    // payment is compared with a value that the result button had no part in.
    const double gold = w.races().challengeGoldReward * w.pm().goldBuffSum;
    const double exp = w.races().challengeExpReward * w.pm().expBuffSum;
    EXPECT_EQ(gold, 10.0 * w.goals().goldReward[0] * w.pm().goldBuffSum);
    w.Win(Kind::Plain);
    // Read after the winning stride, so that only what the result button adds is measured.
    const double destiExp = w.pm().destiExp;
    w.races().ChallengeResultBtn(num);
    // Gold starts at 0, so the whole balance is the reward: with num 3 it is 30 * goldReward[0] *
    // goldBuffSum.
    EXPECT_DOUBLE_EQ(w.d().gold(), num * gold) << num;
    EXPECT_DOUBLE_EQ(w.pm().destiExp, destiExp + num * exp) << num;
    EXPECT_EQ(w.Played(ui::AudioManager::RewardSource, "PurchaseGold"), 1);
    EXPECT_EQ(w.ui().GoldAddAmountText->text, "+" + w.ui().ChangeNumber(num * gold));
    EXPECT_EQ(w.ui().GoldAddAmountText->scale.x, 1.5f);
  }
}

TEST(RaceLevels, AWaterWinPaysGemsOnlyAndTheTripleTriplesThem) {
  RaceWorld w;
  w.Start();
  w.StartAndGo(Kind::Water, 1);
  w.Win(Kind::Water);
  w.races().ChallengeResultBtn(3);
  // The first water course pays 300 gems, and 3 * 300 = 900.
  EXPECT_EQ(w.d().gem(), 900);
  EXPECT_EQ(w.d().gold(), 0.0);
  EXPECT_EQ(w.Played(ui::AudioManager::RewardSource, "PurchaseGold"), 0);
}

TEST(RaceLevels, ClosingALossPaysNothingAndStartsNoCoolDown) {
  RaceWorld w;
  w.Start();
  w.StartAndGo(Kind::Plain, 1);
  w.StrideTo(Kind::Plain, 5.0);
  w.races().challengeOpponentDistance = 75.0;
  w.races().ChallegeFinishCheck();
  w.Seconds(1.6);
  // The argument 0 closes a lost race: a reward times nothing, with neither level nor cool-down
  // touched.
  w.Click("ChallengeManager.ChallengeResultBtn", "0");
  EXPECT_EQ(w.d().gold(), 0.0);
  EXPECT_EQ(w.d().challegeLv(), 1);
  EXPECT_EQ(w.d().challengeCoolTimeRemain(), 0);
  EXPECT_FALSE(w.races().ChallengeResultPanel->ActiveSelf());
  EXPECT_EQ(w.pm().state, run::PlayerManager::State::Idle);
  EXPECT_TRUE(w.pm().TrainingBgObj->ActiveSelf());
  EXPECT_EQ(w.Music(), "MainBGM");
}

TEST(RaceLevels, AResultButtonWithNoDecidedRacePaysNothing) {
  RaceWorld w;
  w.Start();
  w.StartAndGo(Kind::Plain, 1);
  w.Win(Kind::Plain);
  // Pays once and ends the race. The later calls then find nothing decided, whatever multiplier
  // they carry.
  w.races().ChallengeResultBtn(1);
  const double gold = w.d().gold();
  ASSERT_GT(gold, 0.0);
  // A video that completes after the panel was closed, or a second click.
  w.races().ChallengeResultBtn(3);
  w.races().ChallengeResultBtn(1);
  EXPECT_EQ(w.d().gold(), gold);
}

TEST(RaceLevels, TheCompletionPanelNamesWhatIsStillOpen) {
  // The first three numbers are the levels of the kinds, series is the kind just completed (1
  // distance, 2 plain, 3 water), and stillOpen is the expected text number. A series is complete
  // at level 51, or 26 for water: 4, 51, 26 leaves only the plain races open and must show text
  // 258.
  struct Case {
    int plain, distance, water, series;
    size_t stillOpen;
  };
  const Case cases[] = {
      {51, 10, 3, 2, 255}, {4, 51, 3, 1, 256}, {4, 10, 26, 3, 257}, {4, 51, 26, 1, 258},
      {51, 10, 26, 2, 259}, {51, 51, 3, 1, 260}, {51, 51, 26, 3, 261},
  };
  RaceWorld w;
  w.Start();
  for (const Case& c : cases) {
    w.d().set_challegeLv(c.plain);
    w.d().set_distanceChallegeLv(c.distance);
    w.d().set_waterChallegeLv(c.water);
    w.races().ChallengeCompletePanelOn(c.series);
    EXPECT_EQ(w.races().ChallengeCompleteInfoText[0]->text, w.T(251));
    // The text numbers do not follow the series numbers: series 1 reads 253 and series 2 reads
    // 252.
    EXPECT_EQ(w.races().ChallengeCompleteInfoText[1]->text, w.T(c.series == 1 ? 253 : c.series == 2 ? 252 : 254));
    EXPECT_EQ(w.races().ChallengeCompleteInfoText[2]->text, w.T(c.stillOpen)) << c.stillOpen;
    EXPECT_EQ(w.races().ChallengeCompleteBtnText->text, w.T(65));
  }
  w.Frames(1);
  w.Click("ChallengeManager.ChallengeCompletePanelOff");
  EXPECT_FALSE(w.races().ChallengeCompletePanel->ActiveSelf());
}

TEST(RaceCoolDowns, CountDownWhileTheSceneRunsAndRefuseTheButtonMeanwhile) {
  RaceWorld w;
  // Stored before Start, since the record takes its values from the store when the scene starts.
  w.store.SetInt("challengeCoolTimeRemain", 3);
  w.store.SetInt("waterChallengeCoolTimeRemain", 1);
  w.Start();
  EXPECT_EQ(w.TextOf("ChallengeBtn/Text"), "3" + w.T(22));
  w.Click("ChallengeManager.ChallengePanelGiveUp");
  EXPECT_EQ(w.Message(), w.T(169));
  EXPECT_FALSE(w.panels().IsShown(ui::PanelOnOffManager::PlainChallenges));
  // One whole second passes: 3 becomes 2 and 1 becomes 0. After 2.0 s more the plain count has
  // reached 0 as well.
  w.Seconds(1.1);
  EXPECT_EQ(w.d().challengeCoolTimeRemain(), 2);
  EXPECT_EQ(w.d().waterChallengeCoolTimeRemain(), 0);
  w.Seconds(2.0);
  EXPECT_EQ(w.d().challengeCoolTimeRemain(), 0);
  w.Frames(1);
  EXPECT_EQ(w.TextOf("ChallengeBtn/Text"), w.T(7));
  w.Click("ChallengeManager.ChallengePanelGiveUp");
  EXPECT_TRUE(w.panels().IsShown(ui::PanelOnOffManager::PlainChallenges));
}

TEST(RaceCoolDowns, HandEditedLevelsAndCourseNumbersNeverReadPastTheTables) {
  RaceWorld w;
  w.store.SetInt("challegeLv", -40);
  w.store.SetInt("distanceChallegeLv", 100000);
  w.store.SetInt("waterChallegeLv", -3);
  w.store.SetInt("challengeDistanceCoolTimeRemain", -50);
  w.Start();
  // Opens panels while the levels lie far below and above the tables; getting through this without
  // a bad read is the check.
  for (int panel : {6, 7, 10}) w.panels().PanelOnOff(panel);
  w.panels().AllPanelOff();
  // A course number past the end falls back to the last course, whose goal the next line expects.
  w.StartAndGo(Kind::Distance, 999);
  EXPECT_EQ(w.races().challengeTotalDistance, w.courses().distanceGoal.back());
  w.Win(Kind::Distance);
  w.races().ChallengeResultBtn(1);
  // The course raced is not the one at level 100000, so the win counts as a replay and the level
  // is neither raised nor corrected.
  EXPECT_EQ(w.d().distanceChallegeLv(), 100000);
  w.courses().currentChallengeKind = 4;
  // Tab 4 with entry 40 would be course 80, past the end of the series, so the last opponent's
  // goal is used.
  w.StartAndGo(Kind::Plain, 40);
  EXPECT_EQ(w.races().challengeTotalDistance, w.courses().opponentDistanceGoal.back());
  w.Win(Kind::Plain);
  w.races().ChallengeResultBtn(1);
  EXPECT_EQ(w.d().challegeLv(), -40);
  EXPECT_EQ(w.d().challengeCoolTimeRemain(), 60) << "not the next opponent: a replay";
}

}  // namespace
}  // namespace test
