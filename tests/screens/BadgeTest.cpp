/*
 * Sets a record, lets the main scene run for a moment and checks which notification badges are
 * lit. Values go into the store before Start, or through the setters of w.d() after it. Frames
 * must then pass before a badge is read, because badges are recomputed on a timer and not when a
 * value changes. Quiet gives the dark baseline, so a badge that lights can be put down to the
 * value a test changed. Table-driven tests build a new world for each row, so that rows start
 * alike.
 */
#include <gtest/gtest.h>

#include "ScreensWorld.h"

namespace test {
namespace {

// A record where nothing is affordable or claimable.
void Quiet(platform::MemoryStore& s) {
  // Gold is kept as text, unlike the integer keys below it. Callers run this before Start, so the
  // scene comes up with these values.
  s.SetString("gold", "0");
  s.SetInt("gem", 0);
  s.SetInt("playerLv", 1);
  s.SetInt("playTime", 0);
}

bool Lit(engine::Object* badge) { return badge->ActiveSelf(); }

TEST(Badges, UpgradeBadgeFollowsTheCosts) {
  struct Case {
    const char* what;
    void (*set)(record::DataCtrl&);
    bool lit;
  };
  // The setters run after Start because they read costs from the live record. Gold is set to
  // exactly the cost, so being able to pay with nothing left over must count as affordable.
  const Case cases[] = {
      {"nothing affordable", [](record::DataCtrl&) {}, false},
      {"speed", [](record::DataCtrl& d) { d.set_gold(d.playerSpeedCost()); }, true},
      {"stamina recovery", [](record::DataCtrl& d) { d.set_gold(d.playerRestoreHpCost()); }, true},
      {"sprint chance below the top",
       [](record::DataCtrl& d) {
         // The four other gold costs are raised out of reach, so only the sprint chance can light
         // the badge.
         d.set_playerSpeedCost(1e9); d.set_playerSprintSpeedCost(1e9); d.set_playerMaxHpCost(1e9);
         d.set_playerRestoreHpCost(1e9); d.set_gold(d.playerSprintProbabilityCost());
       },
       true},
      {"sprint chance at the top, gold only",
       [](record::DataCtrl& d) {
         // At 1000 the sprint chance is no longer bought with gold: the gold here equals its cost,
         // yet the badge stays dark. The next two rows show that 10 gems light it and 9 do not.
         d.set_playerSpeedCost(1e9); d.set_playerSprintSpeedCost(1e9); d.set_playerMaxHpCost(1e9);
         d.set_playerRestoreHpCost(1e9); d.set_playerSprintProbability(1000); d.set_gold(d.playerSprintProbabilityCost());
       },
       false},
      {"sprint chance at the top, gems",
       [](record::DataCtrl& d) { d.set_playerSprintProbability(1000); d.set_gem(10); }, true},
      {"gems below the price", [](record::DataCtrl& d) { d.set_playerSprintProbability(1000); d.set_gem(9); }, false},
  };
  for (const Case& c : cases) {
    ScreensWorld w;
    Quiet(w.store);
    w.Start();
    c.set(w.d());
    // Longer than the 0.1 s between checks, so at least one check sees the new values.
    w.Seconds(0.2);
    EXPECT_EQ(Lit(w.badges().CallIconUpgrade), c.lit) << c.what;
  }
}

TEST(Badges, MachineBadgeLightsWhileALongerGoalIsOpen) {
  ScreensWorld w;
  // At race level 3 the machine can be set as far as goal 2: goal 1 leaves a longer one open and
  // lights the badge, goal 2 does not.
  w.store.SetInt("distanceChallegeLv", 3);
  w.store.SetInt("runningMachineGoalDistance", 1);
  w.Start();
  EXPECT_TRUE(Lit(w.badges().CallIconMachine)) << "the first check runs as the scene starts";
  w.d().set_runningMachineGoalDistance(2);
  w.Seconds(0.2);
  EXPECT_FALSE(Lit(w.badges().CallIconMachine));
}

TEST(Badges, AnyOneClaimableAchievementLightsItsBadge) {
  struct Case {
    const char* what;
    void (*set)(record::DataCtrl&);
  };
  // Each row must light the badge alone. The two race rows need their target plus one, while the
  // others only have to meet it. Draws add hair and relics together: for a target of 10 the row
  // would set 4 and 6.
  const Case cases[] = {
      {"level", [](record::DataCtrl& d) { d.set_playerLv(d.achieveLv()); }},
      {"distance", [](record::DataCtrl& d) { d.set_totalDistance(d.achieveTotalDistance()); }},
      {"race level", [](record::DataCtrl& d) { d.set_challegeLv(d.achieveChallengeLv() + 1); }},
      {"draws", [](record::DataCtrl& d) { d.set_hairGachaSum(4); d.set_gachaRelicSum(d.achieveGachaSum() - 4); }},
      {"videos", [](record::DataCtrl& d) { d.set_adsSum(d.achieveAdsSum()); }},
      {"play time", [](record::DataCtrl& d) { d.set_playTime(d.achievePlayTime()); }},
      {"refines", [](record::DataCtrl& d) { d.set_refineSum(d.achieveRefineSum()); }},
      {"distance race level", [](record::DataCtrl& d) { d.set_distanceChallegeLv(d.achieveDistanceChallengeLv() + 1); }},
  };
  {
    // Without this dark case the loop below would also pass with a badge that is lit all the time.
    ScreensWorld w;
    Quiet(w.store);
    w.Start();
    w.Seconds(0.2);
    EXPECT_FALSE(Lit(w.badges().CallIconAchieve)) << "nothing claimable";
  }
  for (const Case& c : cases) {
    ScreensWorld w;
    Quiet(w.store);
    w.Start();
    c.set(w.d());
    w.Seconds(0.2);
    EXPECT_TRUE(Lit(w.badges().CallIconAchieve)) << c.what;
  }
}

TEST(Badges, CheckRunsEveryTenthOfASecond) {
  ScreensWorld w;
  Quiet(w.store);
  w.Start();
  w.Frames(1);
  w.d().set_gold(1e6);
  w.Frames(3);  // 0.067 s since the start's check
  EXPECT_FALSE(Lit(w.badges().CallIconUpgrade));
  // Seven frames in all make about 0.117 s, which is past the 0.1 s mark.
  w.Frames(3);
  EXPECT_TRUE(Lit(w.badges().CallIconUpgrade));
}

TEST(Badges, APlainRaceFreezesThemAndTheTimedRacesDoNot) {
  ScreensWorld w;
  Quiet(w.store);
  w.Start();
  w.races().isChallenge = true;
  w.d().set_gold(1e6);
  w.d().set_playerLv(50);
  // Half a second spans several checks, so badges that stay dark with this much gold and level
  // show that the plain race holds the check back.
  w.Seconds(0.5);
  EXPECT_FALSE(Lit(w.badges().CallIconUpgrade));
  EXPECT_FALSE(Lit(w.badges().CallIconAchieve));
  w.races().isChallenge = false;
  w.races().isDistanceChallenge = true;
  w.Seconds(0.2);
  EXPECT_TRUE(Lit(w.badges().CallIconUpgrade));
  EXPECT_TRUE(Lit(w.badges().CallIconAchieve));
  // Going from lit to dark proves that the check also runs in a water race: a frozen badge would
  // have stayed lit.
  w.d().set_gold(0);
  w.races().isDistanceChallenge = false;
  w.races().isWaterChallenge = true;
  w.Seconds(0.2);
  EXPECT_FALSE(Lit(w.badges().CallIconUpgrade));
}

TEST(Badges, SitOnTheirBottomButtons) {
  ScreensWorld w;
  w.Start();
  using P = ui::PanelOnOffManager;
  EXPECT_EQ(w.badges().CallIconUpgrade->Parent(), w.panels().BottomBtn[P::Upgrades]);
  EXPECT_EQ(w.badges().CallIconMachine->Parent(), w.panels().BottomBtn[P::RunningMachine]);
  EXPECT_EQ(w.badges().CallIconAchieve->Parent(), w.panels().BottomBtn[P::Achievements]);
}

}  // namespace
}  // namespace test
