// What the stage shows around the runner: the belt, the gold-mode machine, the
// super-sprint burst, particles, the camera and the backgrounds.
#include <gtest/gtest.h>

#include <cmath>

#include "StageWorld.h"
#include "run/BeltScroller.h"

namespace {

// Runs the world for the given number of frames and returns how many tiles the belt texture moved.
// Adding 1 before the modulo undoes a wrap: from 0.9 to 0.1 gives -0.8 + 1 = 0.2. This holds only
// while the offset grows by less than one tile a frame; a small step backwards would count as
// almost a whole tile.
float BeltTravel(test::StageWorld& w, int frames) {
  float travel = 0.0f;
  float last = w.pm().RunningMachineBeltSr->uvOffset.x;
  for (int i = 0; i < frames; ++i) {
    w.Frames(1);
    const float now = w.pm().RunningMachineBeltSr->uvOffset.x;
    travel += std::fmod(now - last + 1.0f, 1.0f);  // the offset wraps at one tile
    last = now;
  }
  return travel;
}

TEST(Belt, MovesWithTheRunAndStopsAtRest) {
  test::StageWorld w;
  w.Start();
  // Exact equality works here because an unchanged offset gives fmod(1, 1), which is exactly 0.
  EXPECT_EQ(BeltTravel(w, 30), 0.0f);
  w.Jog(3);
  const float jog = BeltTravel(w, 10);
  EXPECT_GT(jog, 0.05f);
  w.Sprint();
  // These frames are not measured, so the sprint sample leaves out the moment of the change from
  // jog to sprint.
  w.Frames(5);
  const float sprint = BeltTravel(w, 10);
  EXPECT_GT(sprint, 1.5f * jog);
  // Left alone the runner stops, and the belt eases to a halt with it.
  w.Seconds(3);
  EXPECT_EQ(w.pm().Player->CurrentState(), "Idle");
  // The belt eases out rather than stopping dead, so a tiny remainder is allowed here, unlike the
  // exact zero before the run.
  EXPECT_LT(BeltTravel(w, 30), 1e-3f);
}

TEST(Belt, RunsAsFastAsThePlantedFoot) {
  test::StageWorld w;
  w.Start();
  w.Sprint();
  w.Frames(10);
  run::PlayerManager& pm = w.pm();
  // Follow the planted (lower) foot for two frames while it is on the belt.
  auto lowerFoot = [&] {
    const engine::Vec2 f = pm.PlayerFootFront->WorldPosition(), b = pm.PlayerFootBack->WorldPosition();
    return f.y < b.y ? f : b;
  };
  auto* scroller = w.Scene().FindBehaviour<run::BeltScroller>();
  ASSERT_NE(scroller, nullptr);
  // Through a whole cycle the feet travel back as far as the belt does.
  float footBack = 0.0f, belt = 0.0f;
  // Only backward steps of the lower foot are summed. When the other foot becomes the lower one
  // the point can jump forward, and that jump is no push against the belt. The belt side is speed
  // times frame time rather than texture offset, so both sums are distances and their ratio may
  // lie between 0.65 and 1.35.
  engine::Vec2 last = lowerFoot();
  for (int i = 0; i < 30; ++i) {
    w.Frames(1);
    const engine::Vec2 now = lowerFoot();
    if (now.x < last.x) footBack += last.x - now.x;
    belt += scroller->speed * test::GameHarness::kDt;
    last = now;
  }
  EXPECT_NEAR(footBack / belt, 1.0f, 0.35f);
}

TEST(RunningMachine, GoldModeShowsTheGoldMachine) {
  test::StageWorld w;
  w.Start();
  run::PlayerManager& pm = w.pm();
  EXPECT_EQ(pm.RunningMachineSr->sprite, "running_machine_back");
  // Setting the flag changes no sprite by itself in this test; the explicit update call picks the
  // three sprites from it. Clearing the flag and calling again must bring all three back.
  events::GoldModeManager::instance->isGoldMode = true;
  pm.RunningMachineSpriteUpdate();
  EXPECT_EQ(pm.RunningMachineSr->sprite, "running_machine_gold_back");
  EXPECT_EQ(pm.RunningMachineFSr->sprite, "running_machine_gold_front");
  EXPECT_EQ(pm.RunningMachineBeltSr->sprite, "running_machine_gold_belt");
  events::GoldModeManager::instance->isGoldMode = false;
  pm.RunningMachineSpriteUpdate();
  EXPECT_EQ(pm.RunningMachineSr->sprite, "running_machine_back");
  EXPECT_EQ(pm.RunningMachineFSr->sprite, "running_machine_front");
  EXPECT_EQ(pm.RunningMachineBeltSr->sprite, "running_machine_belt");
}

TEST(SuperSprintEffect, TestKeySpawnsABurstThatRemovesItself) {
  test::StageWorld w;
  // Test mode has to be on, since the key spawns nothing without it, as the next test shows.
  w.Start(true);
  run::PlayerManager& pm = w.pm();
  w.Key("S");
  ASSERT_EQ(pm.SSeffectSpawnPos->Children().size(), 1u);
  // The reference is used only before the wait below, because the burst is gone from its parent by
  // the end of it.
  engine::Object& burst = *pm.SSeffectSpawnPos->Children().front();
  EXPECT_TRUE(burst.ActiveSelf());
  EXPECT_EQ(burst.position, (engine::Vec2{0, 0}));
  EXPECT_FALSE(pm.SuperSprintEffect->ActiveSelf());  // the template stays hidden
  // A second press while the first burst still runs adds another instead of replacing it, and both
  // must clear on their own.
  w.Key("S");
  EXPECT_EQ(pm.SSeffectSpawnPos->Children().size(), 2u);
  w.Seconds(0.7);
  EXPECT_TRUE(pm.SSeffectSpawnPos->Children().empty());
}

TEST(SuperSprintEffect, KeyDoesNothingOutsideTestMode) {
  test::StageWorld w;
  w.Start(false);
  w.Key("S");
  EXPECT_TRUE(w.pm().SSeffectSpawnPos->Children().empty());
}

TEST(Particles, SprintKicksUpDustThatGoesTwoSecondsLater) {
  test::StageWorld w;
  w.Start();
  w.Jog(4);
  EXPECT_EQ(w.CountInWorld("DustParticle"), 0);  // a jog raises none
  w.Sprint();
  w.Seconds(0.3);
  EXPECT_GE(w.CountInWorld("DustParticle"), 1);
  // The runner slows to a jog and stops; each puff goes 2 s after it started.
  w.Seconds(1.6);
  EXPECT_GT(w.CountInWorld("DustParticle"), 0);
  w.Seconds(2.5);
  EXPECT_EQ(w.CountInWorld("DustParticle"), 0);
  EXPECT_EQ(w.CountInWorld("SweatParticle"), 0);
}

TEST(Particles, ATiredSprinterSweats) {
  test::StageWorld w;
  w.Start();
  w.Sprint();
  w.Seconds(0.3);
  EXPECT_EQ(w.CountInWorld("SweatParticle"), 0);  // fresh, a drop every fourth stride at most
  w.Seconds(2.5);
  // Health is lowered directly, so the same 0.3 s of sprinting that gave no sweat before must now
  // give at least one drop.
  w.d().set_playerCurrentHp(3.0);
  w.Sprint();
  w.Seconds(0.3);
  EXPECT_GE(w.CountInWorld("SweatParticle"), 1);
}

// One row of the table below: the race flags, of which at most one is set, the opponent number,
// and the camera size expected from them.
struct CameraCase {
  const char* name;
  bool plain, distance, water;
  int opponent;
  float size;
};

TEST(Camera, BaseSizeFollowsTheRace) {
  // The order of the rows matters because they share one world. Opponent 50 sets no size of its
  // own, so its 35 is what the opponent 46 row left behind. The distance and water rows use
  // opponent 27, which would give 30 in a plain race, so their 7 shows that the opponent is
  // ignored there.
  const CameraCase cases[] = {
      {"training", false, false, false, 0, 5},
      {"plain race, opponent 0", true, false, false, 0, 7},
      {"plain race, opponent 22", true, false, false, 22, 12},
      {"plain race, opponent 27", true, false, false, 27, 30},
      {"plain race, opponent 35", true, false, false, 35, 7},
      {"plain race, opponent 41", true, false, false, 41, 25},
      {"plain race, opponent 44", true, false, false, 44, 12},
      {"plain race, opponent 46", true, false, false, 46, 35},
      {"plain race, opponent 50 keeps the last size", true, false, false, 50, 35},
      {"distance race", false, true, false, 27, 7},
      {"water race", false, false, true, 27, 7},
  };
  test::StageWorld w;
  w.Start();
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    w.races().isChallenge = c.plain;
    w.races().isDistanceChallenge = c.distance;
    w.races().isWaterChallenge = c.water;
    w.races().opponentNum = c.opponent;
    w.camera().CameraSetting();
    EXPECT_FLOAT_EQ(w.Scene().camera.orthographicSize, c.size);
  }
}

TEST(Camera, TrainingViewIsAlwaysFive) {
  test::StageWorld w;
  w.Start();
  // A size that training never uses; a single frame must put it back to 5.
  w.Scene().camera.orthographicSize = 9.0f;
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.Scene().camera.orthographicSize, 5.0f);
  w.Sprint();
  for (int i = 0; i < 20; ++i) {
    w.Frames(1);
    ASSERT_FLOAT_EQ(w.Scene().camera.orthographicSize, 5.0f);
  }
}

TEST(Camera, PlainRaceWidensAsTheOpponentPullsAway) {
  test::StageWorld w;
  w.Start();
  w.races().isChallenge = true;
  w.races().opponentNum = 3;
  // Applies the race flags set above, which brings the camera to the base size of 7 that the steps
  // below start from.
  w.pm().PlayerPositionScaleUpdate();
  ASSERT_FLOAT_EQ(w.Scene().camera.orthographicSize, 7.0f);
  w.races().challengeCurrentDistance = 1.0;
  w.pm().OpponentObj->position.x = 4.0f;  // wants 4 x 1.5 + 7 = 13
  w.pm().state = run::PlayerManager::State::SlowRun;
  // Each call with 0.5 shifts the size by 5. From 7 it goes to 12, still under the wanted 13, so
  // the next call widens again to 17. That is past 13, so the third call comes back to 12.
  w.camera().CameraZoomFun(0.5f);
  EXPECT_FLOAT_EQ(w.Scene().camera.orthographicSize, 12.0f);
  w.camera().CameraZoomFun(0.5f);
  EXPECT_FLOAT_EQ(w.Scene().camera.orthographicSize, 17.0f);
  // Past the gap it relaxes back toward the base, never below it.
  w.camera().CameraZoomFun(0.5f);
  EXPECT_FLOAT_EQ(w.Scene().camera.orthographicSize, 12.0f);
  w.races().isChallengeFinish = true;
  // Once the race is finished the view settles on the base. The second check allows no undershoot,
  // which the tolerance of the first would let through.
  for (int i = 0; i < 200; ++i) w.camera().CameraZoomFun(0.2f);
  EXPECT_NEAR(w.Scene().camera.orthographicSize, 7.0f, 1e-3f);
  EXPECT_GE(w.Scene().camera.orthographicSize, 7.0f);
}

TEST(Stage, RacePlacementAndBackgrounds) {
  test::StageWorld w;
  w.Start();
  run::PlayerManager& pm = w.pm();
  // Three opponent kinds' backgrounds, two tiles each.
  engine::SpriteRenderer floorA, floorB, bookA, bookB;
  pm.BgFloor = {"floor0", "floor1", "floor2"};
  pm.BgBook01_02 = {"book0", "book1", "book2"};
  pm.WaterBgFloor = "waterFloor";
  // Local renderers take the place of the scene's own, so the test can read the sprite given to
  // each tile.
  pm.BgFloorSr = {&floorA, &floorB};
  pm.BgBookSr01_02 = {&bookA, &bookB};
  // Kept because a plain race moves this object to ChallengePos, and the later modes must bring it
  // back here.
  const engine::Vec2 home = pm.PlayerOpponentObj->position;

  w.races().isChallenge = true;
  w.races().opponentNum = 27;
  pm.PlayerPositionScaleUpdate();
  EXPECT_FALSE(pm.TrainingBgObj->ActiveSelf());
  EXPECT_TRUE(pm.OpponentObj->ActiveSelf());
  EXPECT_EQ(pm.PlayerOpponentObj->position, pm.ChallengePos);
  // Opponent 27 belongs to the third kind, so index 2 picks floor2 and book2 from the lists above.
  EXPECT_EQ(pm.bgSpriteNum, 2);
  EXPECT_EQ(floorB.sprite, "floor2");
  EXPECT_EQ(bookA.sprite, "book2");

  // Goes straight from a plain race to a water race, so the opponent and the moved runner must be
  // undone without passing through training.
  w.races().isChallenge = false;
  w.races().isWaterChallenge = true;
  pm.PlayerPositionScaleUpdate();
  EXPECT_FALSE(pm.OpponentObj->ActiveSelf());
  EXPECT_EQ(floorA.sprite, "waterFloor");
  EXPECT_EQ(pm.PlayerOpponentObj->position, home);

  // With every race flag off the stage is in training again, and the books return to index 0.
  w.races().isWaterChallenge = false;
  pm.PlayerPositionScaleUpdate();
  EXPECT_TRUE(pm.TrainingBgObj->ActiveSelf());
  EXPECT_EQ(bookB.sprite, "book0");
  EXPECT_EQ(floorA.sprite, "waterFloor");  // training touches only the first three book tiles
  EXPECT_FLOAT_EQ(w.Scene().camera.orthographicSize, 5.0f);
}

}  // namespace
