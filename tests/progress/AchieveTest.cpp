/*
 * Checks when an achievement line can be claimed, what a claim pays and where its threshold moves
 * next. The record in w.store holds the counters and thresholds; a test presets them, presses the
 * line's button and reads back gems, thresholds, sounds, texts and sprites. SetUp() leaves the
 * panel open, so its looks follow the record as frames run, and a frame has to pass between a
 * write and a look. Press() and Release() cover the held button, which repeats the claim.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ProgressWorld.h"

namespace test {
namespace {

using progress::AchieveManager;
constexpr const char* kClaim = "AchieveManager.GetAchieveRewardBtn";

struct Achievements : ::testing::Test {
  ProgressWorld w;
  void SetUp() override {
    // Stored before the panel opens, because expected texts such as "3min / 10min" depend on the
    // language.
    w.store.SetInt("Language", 1);
    w.Open(ui::PanelOnOffManager::Achievements);
  }
  // Presets a line's counter and threshold, then claims it through its button.
  int Claim(int line) {
    // The frame lets the panel take in what the test has just stored. The result is a difference,
    // so gems from earlier claims do not count.
    w.Frames(1);
    const int gems = w.d().gem();
    w.Click(kClaim, line);
    return w.d().gem() - gems;
  }
};

TEST_F(Achievements, EveryLineAdvancesItsThresholdByItsOwnStep) {
  struct Case { int line; const char* counter; int count; const char* threshold; int before; int after; int gems; };
  // A claim moves the threshold by one step and does not jump past the counter: 20 refines become
  // 30 with the counter at 25. Play time is in seconds and has uneven steps, 600 to 1800, 3600 and
  // 7200, then one hour more to 10800.
  const Case cases[] = {
      {AchieveManager::Level, "playerLv", 2, "achieveLv", 2, 3, 10},
      {AchieveManager::Rivals, "challegeLv", 5, "achieveChallengeLv", 4, 5, 10},
      {AchieveManager::Videos, "adsSum", 10, "achieveAdsSum", 10, 20, 10},
      {AchieveManager::Refines, "refineSum", 25, "achieveRefineSum", 20, 30, 10},
      {AchieveManager::DistanceCourses, "distanceChallegeLv", 3, "achieveDistanceChallengeLv", 2, 3, 10},
      {AchieveManager::PlayTime, "playTime", 100000, "achievePlayTime", 600, 1800, 100},
      {AchieveManager::PlayTime, "playTime", 100000, "achievePlayTime", 1800, 3600, 100},
      {AchieveManager::PlayTime, "playTime", 100000, "achievePlayTime", 3600, 7200, 100},
      {AchieveManager::PlayTime, "playTime", 100000, "achievePlayTime", 7200, 10800, 100},
  };
  for (const Case& c : cases) {
    w.store.SetInt(c.counter, c.count);
    w.store.SetInt(c.threshold, c.before);
    EXPECT_EQ(Claim(c.line), c.gems) << c.threshold << " " << c.before;
    EXPECT_EQ(w.store.GetInt(c.threshold, -1), c.after) << c.threshold << " " << c.before;
    EXPECT_EQ(w.MessageShown(), w.T(182));
  }
  // The draws of all four kinds count together.
  for (const char* kind : {"hairGachaSum", "costumeGachaSum", "shoseGachaSum", "gachaRelicSum"}) w.store.SetInt(kind, 3);
  // Four kinds with 3 draws each make 12, which reaches 10 although no kind does so alone.
  w.store.SetInt("achieveGachaSum", 10);
  EXPECT_EQ(Claim(AchieveManager::GachaDraws), 10);
  EXPECT_EQ(w.d().achieveGachaSum(), 20);
  EXPECT_EQ(w.d().gachaSum(), 12);  // the stored copy follows while the panel shows
}

TEST_F(Achievements, TotalDistanceDoublesUpToTenKilometresThenAddsThePowerOfTenBelow) {
  // Doubling is capped at 10000, so 6400 gives 10000 and not 12800. From there the step is the
  // largest power of ten that is not above the value: 90000 gains 10000, while 2.5e7 gains 1e7.
  const std::pair<double, double> steps[] = {{100, 200},       {800, 1600},      {6400, 10000},   {10000, 20000},
                                             {90000, 100000},  {100000, 200000}, {1e6, 2e6},      {2.5e7, 3.5e7}};
  for (auto [before, after] : steps) {
    w.store.SetString("totalDistance", ProgressWorld::Text(before));
    w.store.SetString("achieveTotalDistance", ProgressWorld::Text(before));
    EXPECT_EQ(Claim(AchieveManager::TotalDistance), 10) << before;
    EXPECT_EQ(w.d().achieveTotalDistance(), after) << before;
  }
  // Past single precision's range the limits are infinite: the step stays near 10^38.
  for (double before : {2e38, 3e38, 1e40}) {
    const double after = w.ach().NextTotalDistance(before);
    EXPECT_NEAR((after - before) / 1e38, 1.0, 1e-6) << before;
  }
  // Just below the range where the step is held: the power of ten under 5e37 is 1e37. The
  // tolerance is a millionth of that step.
  EXPECT_NEAR(w.ach().NextTotalDistance(5e37) - 5e37, 1e37, 1e31);
}

TEST_F(Achievements, ALevelTwoPlayerClaimsOnceThenHearsTheRefusal) {
  w.store.SetInt("playerLv", 2);
  EXPECT_EQ(Claim(AchieveManager::Level), 10);
  EXPECT_EQ(w.d().achieveLv(), 3);
  // Cleared after the paid claim, so the refusal sound counted below belongs to the second click
  // alone. The threshold is now 3, above the player's level of 2.
  w.audio.ClearLog();
  EXPECT_EQ(Claim(AchieveManager::Level), 0);
  EXPECT_EQ(w.Played(ProgressWorld::kEfx, "BtnNo01Efx"), 1);
  EXPECT_EQ(w.d().achieveLv(), 3);
  EXPECT_EQ(w.ach().BtnImage[AchieveManager::Level]->sprite, "BtnRed");
}

TEST_F(Achievements, ProgressTextsAndLooks) {
  w.store.SetString("totalDistance", "1234567");
  w.store.SetInt("playTime", 3 * 60 + 5);
  w.store.SetInt("adsSum", 12);
  w.store.SetInt("playerLv", 2);
  w.Frames(1);
  const auto& info = w.ach().InfoText;
  EXPECT_EQ(info[0]->text, w.T(152) + ": Lv.2");
  // Distances are stored in metres: 1234567 is shown in kilometres with three decimals, while 100
  // stays in metres.
  EXPECT_EQ(info[1]->text, "1,234.567 km / 100 m");
  EXPECT_EQ(info[2]->text, w.T(157) + ": " + events::OpponentData::instance->OpponentName[0]);
  EXPECT_EQ(info[4]->text, "12 times / 10 times");
  EXPECT_EQ(info[5]->text, "3min / 10min");
  EXPECT_EQ(info[7]->text, w.T(155) + ": " + progress::text::Goal(events::OpponentData::instance->distanceGoal[0]));
  EXPECT_EQ(w.ach().BtnImage[0]->sprite, "BtnBlue");
  EXPECT_EQ(w.ach().BtnImage[3]->sprite, "BtnRed");
  EXPECT_EQ(w.ach().BtnText[0]->text, "x 10");
  EXPECT_EQ(w.ach().BtnText[5]->text, "x 100");

  w.store.SetInt("achievePlayTime", 7200);
  w.store.SetInt("playTime", 3 * 3600 + 7 * 60 + 59);
  w.Frames(1);
  // 3 h 7 min 59 s is shown as 3h 7min, so leftover seconds are dropped, not rounded up.
  EXPECT_EQ(info[5]->text, "3h 7min / 2h");
}

TEST_F(Achievements, CompleteLaddersShowTheCompleteLookYetStillPayWhatIsDue) {
  const int limit = events::OpponentData::instance->availableOpponentLimit;
  w.store.SetInt("challegeLv", limit);
  // Leaves two claims due, at limit - 2 and limit - 1. The third finds the threshold at the limit
  // and pays nothing.
  w.store.SetInt("achieveChallengeLv", limit - 2);
  w.store.SetInt("distanceChallegeLv", events::OpponentData::instance->availableDistanceLimit);
  w.Frames(1);
  EXPECT_EQ(w.ach().InfoText[2]->text, w.T(249));
  EXPECT_EQ(w.ach().InfoText[7]->text, w.T(250));
  for (int line : {AchieveManager::Rivals, AchieveManager::DistanceCourses}) {
    EXPECT_EQ(w.ach().BtnImage[size_t(line)]->sprite, "BtnYellow");
    EXPECT_EQ(w.ach().BtnText[size_t(line)]->text, w.T(247));
  }
  EXPECT_EQ(Claim(AchieveManager::Rivals), 10);
  EXPECT_EQ(Claim(AchieveManager::Rivals), 10);
  EXPECT_EQ(Claim(AchieveManager::Rivals), 0);
  EXPECT_EQ(w.ach().BtnImage[AchieveManager::Rivals]->sprite, "BtnYellow");
}

TEST_F(Achievements, AHeldClaimPaysOncePerFrameWhileDueThenStops) {
  w.store.SetInt("adsSum", 30);  // three claims due: 10, 20, 30
  w.Frames(1);
  w.Press(kClaim, AchieveManager::Videos);
  w.Frames(10);
  // Ten frames into the hold nothing has been paid, because the repeat starts only after a delay.
  EXPECT_EQ(w.d().gem(), 0);
  std::vector<int> gems;
  // Gems are noted frame by frame, so the test need not know on which frame the repeat begins,
  // only that its three claims follow one another.
  for (int f = 0; f < 10; ++f) {
    w.Frames(1);
    gems.push_back(w.d().gem());
  }
  // Three consecutive frames of claims, then nothing.
  const auto first = std::find(gems.begin(), gems.end(), 10);
  ASSERT_NE(first, gems.end());
  ASSERT_LE(first + 2, gems.end() - 1);
  EXPECT_EQ(*(first + 1), 20);
  EXPECT_EQ(*(first + 2), 30);
  EXPECT_EQ(gems.back(), 30);
  EXPECT_EQ(w.d().achieveAdsSum(), 40);
  EXPECT_EQ(w.Played(ProgressWorld::kEfx, "BtnNo01Efx"), 0);
  // The hold ends by itself once nothing is due, even with the button still down. That is why no
  // refusal sounded before the release.
  EXPECT_FALSE(w.ach().isAchieveBtnDown(AchieveManager::Videos));
  w.Release();
  w.Frames(1);
  EXPECT_EQ(w.Played(ProgressWorld::kEfx, "BtnNo01Efx"), 1);  // the release's own click
}

TEST_F(Achievements, ReleasingBeforeTheDelayClaimsOnlyOnce) {
  w.store.SetInt("adsSum", 30);
  w.Frames(1);
  w.Press(kClaim, AchieveManager::Videos);
  // Six frames are shorter than the delay, so the release pays as a plain click. The 30 frames
  // after it show that no repeat follows.
  w.Frames(6);
  w.Release();
  w.Frames(30);
  EXPECT_EQ(w.d().gem(), 10);
  EXPECT_EQ(w.d().achieveAdsSum(), 20);
}

TEST_F(Achievements, EditedThresholdsNeitherStayClaimableNorWrapAround) {
  // Both values are read as 100, so a distance of 150 pays once and the threshold moves to 200.
  // Doubling a literal 0 would give 0 again and leave the line claimable for good.
  for (const char* t : {"-5", "0"}) {
    w.store.SetString("totalDistance", "150");
    w.store.SetString("achieveTotalDistance", t);
    EXPECT_EQ(Claim(AchieveManager::TotalDistance), 10) << t;
    EXPECT_EQ(w.d().achieveTotalDistance(), 200.0) << t;
    EXPECT_EQ(Claim(AchieveManager::TotalDistance), 0) << t;
  }
  // A counter at the top of its type: the threshold stops there and the line closes.
  w.store.SetInt("adsSum", INT_MAX);
  // The first claim moves this to INT_MAX - 5. The second would step past the top and stops at
  // INT_MAX, so two claims pay 20 gems. The line then stays closed although the counter equals the
  // threshold.
  w.store.SetInt("achieveAdsSum", INT_MAX - 15);
  w.store.SetInt("gem", 0);
  w.Frames(1);
  w.Press(kClaim, AchieveManager::Videos);
  w.Frames(60);
  w.Release();
  w.Frames(1);
  EXPECT_EQ(w.d().achieveAdsSum(), INT_MAX);
  EXPECT_EQ(w.d().gem(), 20);
  // Gems stop at the top too, so a claim never turns the balance negative.
  w.store.SetInt("gem", INT_MAX - 3);
  w.store.SetInt("playerLv", 50);
  // The reward of 10 is cut to the 3 gems that still fit below INT_MAX.
  EXPECT_EQ(Claim(AchieveManager::Level), 3);
  EXPECT_EQ(w.d().gem(), INT_MAX);
}

TEST_F(Achievements, TheBadgeFollowsTheLinesAsTheyAreShown) {
  w.store.SetString("totalDistance", "50");
  w.store.SetString("achieveTotalDistance", "0");  // edited: reads as the first-run 100
  w.Seconds(0.3);
  // Taken literally, 50 against a threshold of 0 would be due. Badge and button must agree that it
  // is not.
  EXPECT_FALSE(w.badges().CallIconAchieve->ActiveSelf());
  EXPECT_EQ(w.ach().BtnImage[AchieveManager::TotalDistance]->sprite, "BtnRed");
  w.store.SetInt("refineSum", 10);
  w.Seconds(0.3);
  EXPECT_TRUE(w.badges().CallIconAchieve->ActiveSelf());
  EXPECT_EQ(w.ach().BtnImage[AchieveManager::Refines]->sprite, "BtnBlue");
}

}  // namespace
}  // namespace test
