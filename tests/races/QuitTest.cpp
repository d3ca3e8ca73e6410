#include <gtest/gtest.h>

#include "RaceWorld.h"

namespace test {
namespace {

using Kind = RaceWorld::Kind;

// A race cut off by quitting is gone: nothing of it is in the record, and the next
// start shows the training stage with the runner at rest.
TEST(RaceQuit, ARaceInAnyStateIsGoneAtTheNextStart) {
  struct Case {
    const char* name;
    Kind kind;
    void (*cut)(RaceWorld&);
  };
  const Case cases[] = {
      {"getting ready", Kind::Plain, [](RaceWorld&) {}},
      {"mid-sprint", Kind::Plain, [](RaceWorld& w) { w.WaitForGo(); w.pm().runCount = 10; }},
      {"during fever", Kind::Distance, [](RaceWorld& w) { w.WaitForGo(); w.d().set_feverCount(499); w.ui().AddFeverCount(); }},
      {"out of stamina", Kind::Water, [](RaceWorld& w) { w.WaitForGo(); w.pm().OutOfHpAnimationInvoke(); }},
      {"on the clock's last step", Kind::Distance, [](RaceWorld& w) { w.WaitForGo(); w.ui().DistanceChallengeRemainTime = 0.05f; w.Frames(3); }},
      {"won, not collected", Kind::Water, [](RaceWorld& w) { w.WaitForGo(); w.Win(Kind::Water); }},
  };
  for (const Case& c : cases) {
    RaceWorld w;
    w.Start();
    const double gold = w.d().gold();
    const int gems = w.d().gem();
    w.StartRace(c.kind, 1);
    c.cut(w);
    const int vehicleStops = w.Stops(ui::AudioManager::VehicleSoundSource);
    w.game->LoadScene("Main");
    w.Frames(2);
    // A vehicle's engine loops: leaving mid-race silences it.
    if (!w.races().AnyFinished() && c.kind == Kind::Plain)
      EXPECT_GT(w.Stops(ui::AudioManager::VehicleSoundSource), vehicleStops) << c.name;
    EXPECT_FALSE(w.races().AnyRace()) << c.name;
    EXPECT_FALSE(w.races().AnyFinished()) << c.name;
    EXPECT_TRUE(w.pm().TrainingBgObj->ActiveSelf()) << c.name;
    EXPECT_FALSE(w.pm().WaterBg->ActiveSelf()) << c.name;
    EXPECT_FALSE(w.races().ChallengeResultPanel->ActiveSelf()) << c.name;
    EXPECT_FALSE(w.ui().ChallengeSlider->ActiveSelf() || w.ui().DistanceChallengeSlider->ActiveSelf() ||
                 w.ui().WaterChallengeSlider->ActiveSelf()) << c.name;
    // At rest, or jogging by auto touch, which is on after every start.
    EXPECT_TRUE(w.pm().state == run::PlayerManager::State::Idle || w.pm().state == run::PlayerManager::State::SlowRun)
        << c.name;
    EXPECT_FALSE(w.pm().isReadying) << c.name;
    EXPECT_EQ(w.d().gold(), gold) << c.name;
    EXPECT_EQ(w.d().gem(), gems) << c.name;
    EXPECT_EQ(w.d().challegeLv() + w.d().distanceChallegeLv() + w.d().waterChallegeLv(), 3) << c.name;
    EXPECT_EQ(w.d().challengeCoolTimeRemain() + w.d().challengeDistanceCoolTimeRemain() +
                  w.d().waterChallengeCoolTimeRemain(), 0) << c.name;
  }
}

}  // namespace
}  // namespace test
