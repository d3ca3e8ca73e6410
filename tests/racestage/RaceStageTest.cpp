// The race stage: background layers that scroll with the run (never in training), the run
// intensity, the water's slower current, the course races' zoom, the booster flame, the
// wheels, the meteor, the snow and the swimmer's look.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/RacePreview.h"
#include "engine/ParticleSystem.h"
#include "events/OpponentData.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "platform/RigManifest.h"
#include "record/DataCtrl.h"
#include "run/BgManager.h"
#include "run/BoosterAnimManager.h"
#include "run/CameraManager.h"
#include "run/OpponentManager.h"
#include "run/PlayerManager.h"
#include "support/GameHarness.h"

namespace {

using Kind = app::RacePreview::Kind;

class RaceStage : public test::GameHarness {
public:
  RaceStage() { store.SetInt("userCode", 123456); }
  RaceStage& Start() {
    GameHarness::Start("Main");
    events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }
  void Race(Kind kind, int num) { app::RacePreview::Start(*game, kind, num); }
  // Taps until the runner has left the getting-ready clip and jogs.
  void RunUntilJogging() {
    for (int i = 0; i < 600 && pm().state != run::PlayerManager::State::SlowRun; ++i) {
      if (i % 10 == 0) Tap();
      Frames(1);
    }
  }
  run::PlayerManager& pm() { return *run::PlayerManager::instance; }
  run::OpponentManager& om() { return *run::OpponentManager::instance; }
  record::DataCtrl& d() { return *record::DataCtrl::dataCtrl; }
  events::ChallengeManager& races() { return *events::ChallengeManager::instance; }
  engine::SpriteRenderer& Floor() { return *pm().BgFloorSr.front(); }
  run::BgManager& FloorScroll() { return *Scene().FindBehaviour<run::BgManager>(); }
  template <class B>
  B* BehaviourOn(engine::Object* o) {
    for (auto& b : Scene().Behaviours())
      if (b->gameObject == o)
        if (auto* t = dynamic_cast<B*>(b.get())) return t;
    return nullptr;
  }
};

run::BgManager* ScrollOf(RaceStage& w, engine::SpriteRenderer* layer) { return w.BehaviourOn<run::BgManager>(layer); }

TEST(RaceBackground, TrainingNeverScrollsWhateverTheSpeed) {
  RaceStage w;
  w.store.SetInt("playerLv", 300);
  w.Start();
  for (int i = 0; i < 120; ++i) {
    if (i % 5 == 0) w.Tap();
    w.Frames(1);
    ASSERT_EQ(w.Floor().uvOffset, engine::Vec2{}) << "frame " << i;
  }
  EXPECT_FALSE(w.pm().RaceBgObj->ActiveSelf());
  EXPECT_TRUE(w.pm().TrainingBgObj->ActiveSelf());
}

TEST(RaceBackground, EachOpponentKindHasItsOwnLook) {
  RaceStage w;
  w.Start();
  std::set<std::string> looks;
  for (int kind = 0; kind < 5; ++kind) {
    w.Race(Kind::Plain, kind * 10 + 3);
    EXPECT_TRUE(w.pm().RaceBgObj->ActiveSelf());
    looks.insert(w.Floor().sprite + w.pm().BgBookSr01.front()->sprite + w.pm().BgSkySr.front()->sprite);
  }
  w.Race(Kind::Water, 0);
  looks.insert(w.Floor().sprite + w.pm().BgBookSr01.front()->sprite + w.pm().BgSkySr.front()->sprite);
  EXPECT_EQ(looks.size(), 6u);
  // The last distance course (number 50) still finds a look.
  w.Race(Kind::Distance, 50);
  EXPECT_EQ(w.pm().bgSpriteNum, 5);
  EXPECT_FALSE(w.Floor().sprite.empty());
}

TEST(RaceBackground, IntensityRampsOverTwentyFramesAndLayersScrollAtTheirOwnPace) {
  RaceStage w;
  w.Start();
  w.Race(Kind::Distance, 3);
  w.RunUntilJogging();
  run::BgManager& floor = *ScrollOf(w, &w.Floor());
  // Counted from rest: each frame of running adds a twentieth.
  for (run::BgManager* layer : {&floor, ScrollOf(w, w.pm().BgBookSr02.front())}) layer->runValue = 0.0f;
  for (int i = 1; i <= 20; ++i) {
    w.Tap();
    w.Frames(1);
    ASSERT_NEAR(floor.runValue, std::min(1.0f, 0.05f * float(i)), 1e-5f) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(floor.runValue, 1.0f);
  const float floorBefore = floor.currentVoffset;
  run::BgManager& mid = *ScrollOf(w, w.pm().BgBookSr02.front());
  const float midBefore = mid.currentVoffset;
  w.Tap();
  w.Frames(1);
  const float floorStep = floor.currentVoffset - floorBefore, midStep = mid.currentVoffset - midBefore;
  EXPECT_GT(floorStep, 0.0f);
  EXPECT_GT(midStep, 0.0f);
  // The layer under the feet: speed x 0.1 + 0.2 tiles a second, fever 1, no water.
  const float a = float(w.pm().playerSpeedSum) * 0.1f + 0.2f;
  EXPECT_NEAR(floorStep, test::GameHarness::kDt * (w.pm().isFastRun ? a * w.d().playerSprintSpeed() : a), 1e-6f);
  // When the runner stops, the intensity falls back by a twentieth a frame.
  w.pm().state = run::PlayerManager::State::Idle;
  w.Frames(5);
  EXPECT_NEAR(floor.runValue, 0.75f, 1e-5f);
}

TEST(RaceBackground, ScrollSpeedCapsAndTheSlowerWater) {
  run::BgManager floor, wall;
  floor.BgKind = 1;
  wall.maxSpeed = 0.25f;
  for (run::BgManager* m : {&floor, &wall}) m->runValue = 1.0f;
  // Slow: the floor caps at 5 tiles a second, other layers at their own maximum.
  EXPECT_FLOAT_EQ(floor.ScrollSpeed(10.0, 1.0, 1.5, false), 1.2f);
  EXPECT_FLOAT_EQ(floor.ScrollSpeed(1000.0, 1.0, 1.5, false), 5.0f);
  EXPECT_FLOAT_EQ(wall.ScrollSpeed(0.0, 1.0, 1.5, false), 0.2f * 0.25f);
  EXPECT_FLOAT_EQ(wall.ScrollSpeed(1000.0, 1.0, 1.5, false), 0.25f);
  // Fast: the sprint speed multiplies; caps at 10 and twice the maximum.
  EXPECT_FLOAT_EQ(floor.ScrollSpeed(10.0, 1.0, 1.5, true), 1.8f);
  EXPECT_FLOAT_EQ(floor.ScrollSpeed(1000.0, 2.0, 1.5, true), 20.0f);
  EXPECT_FLOAT_EQ(wall.ScrollSpeed(1000.0, 1.0, 1.5, true), 0.5f);
  // Water halves everything; no intensity, no scroll.
  floor.waterPow = 0.5f;
  EXPECT_FLOAT_EQ(floor.ScrollSpeed(1000.0, 1.0, 1.5, false), 2.5f);
  floor.runValue = 0.0f;
  EXPECT_FLOAT_EQ(floor.ScrollSpeed(1000.0, 1.0, 1.5, false), 0.0f);
}

TEST(RaceBackground, WaterRaceScrollsAtHalfPaceUnderTheSwimmer) {
  RaceStage w;
  w.Start();
  w.Race(Kind::Water, 0);
  w.RunUntilJogging();
  w.Frames(1);
  EXPECT_FLOAT_EQ(ScrollOf(w, &w.Floor())->waterPow, 0.5f);
  EXPECT_EQ(w.Floor().sprite, "bg_floor_water");
  // The water reaches the swimmer's chest and spans the view.
  const engine::Vec2 hip = w.pm().Player->WorldPosition();
  EXPECT_GT(w.pm().WaterBg->position.y, hip.y);
  EXPECT_LT(w.pm().WaterBg->position.y, w.pm().PlayerHair->WorldPosition().y);
  const engine::Camera& cam = w.Scene().camera;
  const float halfW = cam.orthographicSize * cam.viewWidth / cam.viewHeight;
  EXPECT_FLOAT_EQ(w.pm().WaterBg->size.x, 2.0f * halfW);
  EXPECT_NEAR(w.pm().WaterBg->WorldPosition().x, cam.position.x - halfW, 1e-4f);
  EXPECT_TRUE(w.pm().WaterCostume->ActiveSelf());
  EXPECT_TRUE(w.pm().WaterHead->ActiveSelf());
}

// Drawing past the screen's edge is what makes a software-rendered frame slow.
TEST(RaceBackground, LayersSpanTheViewAtEveryZoomWithTheirTilesHeldInPlace) {
  RaceStage w;
  w.Start();
  w.Race(Kind::Plain, 27);
  const engine::Camera& cam = w.Scene().camera;
  float phaseAt7 = 0.0f;
  for (float size : {7.0f, 30.0f, 50.0f}) {
    SCOPED_TRACE(size);
    w.Scene().camera.orthographicSize = size;
    w.pm().state = run::PlayerManager::State::Idle;  // no scrolling: only the fit moves the tiles
    run::CameraManager::instance->maxSizeChallenge = int(size);
    w.Frames(1);
    const float halfW = size * cam.viewWidth / cam.viewHeight;
    for (auto* list : {&w.pm().BgSkySr, &w.pm().BgBookSr01, &w.pm().BgBookSr02, &w.pm().BgFloorSr, &w.pm().BgBookSr04}) {
      engine::SpriteRenderer& layer = *list->front();
      SCOPED_TRACE(layer.Name());
      EXPECT_NEAR(layer.WorldPosition().x, cam.position.x - halfW, 1e-3f);
      EXPECT_NEAR(layer.size.x, 2.0f * halfW, 1e-3f);
    }
    // The sky reaches the top of the view, the ground its bottom.
    const engine::SpriteRenderer& sky = *w.pm().BgSkySr.front();
    const engine::SpriteRenderer& ground = *w.pm().BgBookSr04.front();
    EXPECT_NEAR(sky.WorldPosition().y + sky.size.y, cam.position.y + size, 1e-3f);
    EXPECT_NEAR(ground.WorldPosition().y - ground.size.y, cam.position.y - size, 1e-3f);
    // The floor's tiles stay where they are in the world: the texture phase moves with the edge.
    const engine::SpriteRenderer& floor = w.Floor();
    const float tile = floor.size.x / floor.tiling.x;
    // A tile edge shows where the texture coordinate is whole: at left - offset x tile.
    const float worldPhase = floor.WorldPosition().x - floor.uvOffset.x * tile;
    if (size == 7.0f) phaseAt7 = worldPhase;
    EXPECT_NEAR(std::remainder(worldPhase - phaseAt7, tile), 0.0f, 1e-3f);
  }
}

TEST(RaceCamera, CourseRacesWidenWithTheIntensityUpToTheirTarget) {
  RaceStage w;
  w.Start();
  w.Race(Kind::Distance, 0);
  run::CameraManager& cam = *run::CameraManager::instance;
  run::BgManager& bg = *run::BgManager::instance;
  float& size = w.Scene().camera.orthographicSize;
  ASSERT_FLOAT_EQ(size, 7.0f);
  w.pm().state = run::PlayerManager::State::SlowRun;
  bg.runValue = 1.0f;
  bg.cameraZoomValue = 0.1f;  // target 0.1 x 50 + 7 = 12
  cam.CameraZoomFun(0.2f);
  EXPECT_FLOAT_EQ(size, 9.0f);
  cam.CameraZoomFun(0.5f);
  EXPECT_FLOAT_EQ(size, 12.0f);
  // At rest with no intensity and the base size, the view stays put.
  bg.runValue = 0.0f;
  size = 7.0f;
  cam.CameraZoomFun(0.5f);
  EXPECT_FLOAT_EQ(size, 7.0f);
  // A decided race relaxes toward the base.
  size = 12.0f;
  w.races().isDistanceChallengeFinish = true;
  cam.CameraZoomFun(0.5f);
  EXPECT_FLOAT_EQ(size, 12.0f - 0.5f * 5.0f);
}

TEST(RaceCamera, ZoomValueFollowsSpeedOverTheCourse) {
  RaceStage w;
  w.Start();
  w.Race(Kind::Distance, 0);  // 50 m
  w.RunUntilJogging();
  w.Frames(30);
  run::BgManager& bg = *run::BgManager::instance;
  const double x = w.pm().playerSpeedSum * (w.pm().isFastRun ? w.d().playerSprintSpeed() : 1.0);
  EXPECT_NEAR(bg.cameraZoomValue, bg.runValue * float(x / 50.0), 1e-4f);
  EXPECT_GT(bg.cameraZoomValue, 0.0f);
  // No course length, no zoom (and no division by zero).
  w.races().challengeTotalDistance = 0.0;
  w.Frames(1);
  EXPECT_FLOAT_EQ(bg.cameraZoomValue, 0.0f);
}

run::BoosterAnimManager* BoosterOf(RaceStage& w, int num) {
  for (engine::Object* figure : {events::OpponentData::instance->CarOpponent[size_t(num - 20)]})
    for (auto& child : figure->Children())
      if (auto* b = w.BehaviourOn<run::BoosterAnimManager>(child.get())) return b;
  return nullptr;
}

TEST(OpponentEffects, BoosterFlameFollowsTheOpponentsSteps) {
  RaceStage w;
  w.Start();
  w.Race(Kind::Plain, 28);  // the rocket
  run::BoosterAnimManager* booster = BoosterOf(w, 28);
  ASSERT_NE(booster, nullptr);
  w.Frames(1);
  EXPECT_EQ(booster->Sr->sprite, booster->None);  // not moved yet
  w.om().AddDistanceSlowRun();
  w.Frames(1);
  EXPECT_EQ(booster->Sr->sprite, booster->BoosterIdle[size_t(booster->boosterNum)]);
  w.om().AddDistanceFastRun();
  w.Frames(1);
  EXPECT_EQ(booster->Sr->sprite, booster->BoosterPower[size_t(booster->boosterNum)]);
  // The frames turn over every 0.1 s.
  const int before = booster->boosterNum;
  w.Seconds(0.1);
  EXPECT_EQ(booster->boosterNum, (before + 1) % 3);
  w.races().isChallengeFinish = true;
  w.Frames(1);
  EXPECT_EQ(booster->Sr->sprite, booster->None);
  // The jetpack burns from the start.
  w.Race(Kind::Plain, 20);
  w.Frames(1);
  EXPECT_NE(BoosterOf(w, 20)->Sr->sprite, BoosterOf(w, 20)->None);
}

engine::Object* Named(engine::Object& root, const std::string& name) {
  for (auto& c : root.Children()) {
    if (c->Name() == name) return c.get();
    if (engine::Object* below = Named(*c, name)) return below;
  }
  return nullptr;
}

TEST(OpponentEffects, WheelsTurnByTheWheelSpeedTenTimesAfterAFastStep) {
  RaceStage w;
  w.Start();
  w.Race(Kind::Plain, 26);  // the race car
  engine::Object* wheel = Named(*events::OpponentData::instance->CarOpponent[6], "Wheel");
  ASSERT_NE(wheel, nullptr);
  w.Frames(1);
  EXPECT_FLOAT_EQ(wheel->rotation, 0.0f);  // still until the race sets a speed
  w.om().wheelRotateSpeed = -30.0f;
  w.om().isSprintForBooster = false;
  w.game->Frame(test::GameHarness::kDt);
  EXPECT_FLOAT_EQ(wheel->rotation, -30.0f);
  w.om().isSprintForBooster = true;
  w.game->Frame(test::GameHarness::kDt);
  EXPECT_FLOAT_EQ(wheel->rotation, std::fmod(-330.0f, 360.0f));
}

TEST(OpponentEffects, MeteorTumblesADegreeAFrame) {
  RaceStage w;
  w.Start();
  w.Race(Kind::Plain, 44);
  engine::Object* rock = Named(*events::OpponentData::instance->SpaceOpponent[4], "Rock");
  ASSERT_NE(rock, nullptr);
  const float before = rock->rotation;
  w.Frames(10);
  EXPECT_FLOAT_EQ(rock->rotation, before - 10.0f);
}

TEST(RaceStageEffects, SnowFallsOnTheWinterCourses) {
  RaceStage w;
  w.Start();
  auto* snow = dynamic_cast<engine::ParticleSystem*>(w.races().SnowEffect);
  ASSERT_NE(snow, nullptr);
  EXPECT_FALSE(snow->ActiveSelf());
  w.Race(Kind::Plain, 34);
  ASSERT_TRUE(snow->ActiveSelf());
  w.Seconds(1.0);
  // Flakes are in view at once, falling.
  const engine::Camera& cam = w.Scene().camera;
  int inView = 0;
  for (const auto& p : snow->Particles()) {
    const engine::Vec2 at = cam.WorldToScreen(snow->WorldPosition() + p.position);
    if (at.x >= 0 && at.x <= 1080 && at.y >= 0 && at.y <= 1920) ++inView;
    EXPECT_LT(p.velocity.y, 0.0f);
  }
  EXPECT_GT(inView, 10);
}

}  // namespace
