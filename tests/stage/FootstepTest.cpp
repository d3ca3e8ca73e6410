// The runner's own sounds: one footfall per stride that pays, on the runner's channel
// and with the clip of the ground it runs on; the launch whoosh of a race start.
#include <gtest/gtest.h>

#include <cmath>

#include "StageWorld.h"
#include "platform/SoundSynth.h"

namespace {

using Audio = ui::AudioManager;

TEST(Footsteps, OneFootfallPerStrideThatPays) {
  test::StageWorld w;
  w.Start();
  w.Jog(8);
  w.Sprint();
  w.Seconds(1.0);
  // A slow stride at the fresh record's speed moves 1.01 x 0.125 m, a fast one
  // 1.01 x 1.5 x 0.05 m; count both kinds from the footfalls.
  const int footfalls = w.Plays(Audio::PlayerFootSound, "FootSound[0]");
  EXPECT_GT(footfalls, 10);
  EXPECT_EQ(w.Plays(Audio::PlayerFootSound), footfalls);  // training: the first clip only
  const double slow = double(1.01f) * double(0.125f), fast = double(1.01f) * double(1.5f * 0.05f);
  // distance = (footfalls - n) x slow + n x fast for a whole number n of sprint strides.
  const double sprintStrides = (w.d().totalDistance() - footfalls * slow) / (fast - slow);
  EXPECT_NEAR(sprintStrides, std::round(sprintStrides), 1e-6);
  EXPECT_GE(std::round(sprintStrides), 2.0);
  EXPECT_LT(std::round(sprintStrides), footfalls);
}

struct GroundCase {
  const char* name;
  bool plain, distance, water;
  int opponent, course;
  const char* clip;
};

TEST(Footsteps, TheClipFollowsTheGround) {
  const GroundCase cases[] = {
      {"training", false, false, false, 27, 45, "FootSound[0]"},
      {"plain race, opponent 27", true, false, false, 27, 45, "FootSound[3]"},
      {"plain race, opponent 5", true, false, false, 5, 45, "FootSound[1]"},
      {"plain race, opponent 50", true, false, false, 50, 45, "FootSound[6]"},
      {"distance race, course 45", false, true, false, 27, 45, "FootSound[5]"},
      {"water race", false, false, true, 27, 45, "WaterFootSound"},
  };
  const platform::SoundSynth book = platform::SoundSynth::FromFile(platform::SoundSynth::DefaultRecipePath());
  test::StageWorld w;
  w.Start();
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    w.races().isChallenge = c.plain;
    w.races().isDistanceChallenge = c.distance;
    w.races().isWaterChallenge = c.water;
    w.races().opponentNum = c.opponent;
    w.races().distanceNum = c.course;
    w.pm().FootSound();
    EXPECT_EQ(w.audio.CurrentClip(Audio::PlayerFootSound), c.clip);
    // Every clip the ground can ask for is in the recipe book.
    EXPECT_TRUE(book.HasRecipe(c.clip));
  }
}

TEST(Footsteps, TheRaceStartLaunchWhooshes) {
  test::StageWorld w;
  w.Start();
  w.pm().state = run::PlayerManager::State::Ready;
  w.pm().StateUpdate(run::PlayerManager::State::Ready);
  w.Seconds(1.0);
  EXPECT_EQ(w.Plays(Audio::EfxSound, "SumSound"), 0);
  w.Seconds(0.7);
  EXPECT_FALSE(w.pm().isReadying);
  EXPECT_EQ(w.Plays(Audio::EfxSound, "SumSound"), 1);
}

}  // namespace
