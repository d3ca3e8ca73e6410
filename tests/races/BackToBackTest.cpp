// A race started right after the last one's result was collected.
#include <gtest/gtest.h>

#include "RaceWorld.h"

namespace test {
namespace {

TEST(BackToBack, ARaceStartedRightAfterCollectingALostOneStillGetsGoing) {
  RaceWorld w;
  w.Start();
  w.StartRace(RaceWorld::Kind::Plain, 1);
  // A slow tapper loses to the first opponent; its result is collected once the runner
  // stands idle again.
  for (int i = 0; i < 9000 && !w.races().AnyFinished(); ++i) {
    if (i % 8 == 0) w.Tap();
    w.Frames(1, 0.05f);
  }
  ASSERT_TRUE(w.races().isLose);
  w.Seconds(1.8, 0.05f);
  ASSERT_EQ(w.pm().Player->CurrentState(), "Idle");
  w.Click("ChallengeManager.ChallengeResultBtn", "0");
  w.StartRace(RaceWorld::Kind::Distance, 1);
  w.Seconds(3, 0.05f);
  EXPECT_FALSE(w.pm().isReadying) << "the getting-ready clip never ended, so the race never starts";
  EXPECT_EQ(w.races().ChallengeStartText->text, w.T(222));  // "GO!"
}

}  // namespace
}  // namespace test
