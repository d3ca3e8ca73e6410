// The runner's looks: worn grades on the rig, the face table and the place on the
// training machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StageWorld.h"

namespace {

using State = run::PlayerManager::State;

std::vector<engine::SpriteRenderer*> WornParts(run::PlayerManager& pm) {
  return {pm.PlayerHair, pm.PlayerBody, pm.PlayerHip, pm.PlayerArmFront, pm.PlayerArmBack,
          pm.PlayerLegFront, pm.PlayerLegBack, pm.PlayerFootFront, pm.PlayerFootBack};
}

TEST(RunnerLooks, WornGradesShowOnEveryPartButTheFrontHand) {
  test::StageWorld w;
  for (const char* key : {"currentHair", "currentCostume", "currentShose"}) w.store.SetInt(key, 7);
  w.Start();
  for (engine::SpriteRenderer* part : WornParts(w.pm())) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->frame, 7) << part->Name();
    EXPECT_EQ(part->CurrentSprite().substr(part->CurrentSprite().size() - 2), "@7") << part->Name();
  }
  EXPECT_EQ(w.pm().PlayerHandFront->frame, 0);

  // Each kind dresses its own parts after an item change.
  progress::ItemManager& items = *progress::ItemManager::instance;
  items.set_currentHair(25);
  items.set_currentCostume(0);
  items.set_currentShose(12);
  w.pm().PlayerSpriteUpdate();
  EXPECT_EQ(w.pm().PlayerHair->CurrentSprite(), "rig_hair@25");
  EXPECT_EQ(w.pm().PlayerLegBack->CurrentSprite(), "rig_leg_back@0");
  EXPECT_EQ(w.pm().PlayerHip->CurrentSprite(), "rig_hip@0");
  EXPECT_EQ(w.pm().PlayerFootBack->CurrentSprite(), "rig_foot_back@12");
  EXPECT_EQ(w.pm().PlayerHandFront->frame, 0);
}

TEST(RunnerLooks, RigIsBuiltFromTheArtManifest) {
  test::StageWorld w;
  w.Start();
  run::PlayerManager& pm = w.pm();
  // The parts hang where the art puts them: the head on the body, the face and hair on
  // the head, the front hand on the front arm, the feet on the legs.
  EXPECT_EQ(pm.PlayerAnim->Parent()->Name(), "PlayerHead");
  EXPECT_EQ(pm.PlayerHair->Parent(), pm.PlayerAnim->Parent());
  EXPECT_EQ(pm.PlayerHandFront->Parent(), pm.PlayerArmFront);
  EXPECT_EQ(pm.PlayerFootFront->Parent(), pm.PlayerLegFront);
  EXPECT_EQ(pm.PlayerFootBack->Parent(), pm.PlayerLegBack);
  EXPECT_EQ(pm.PlayerAnim->frames.size(), 7u);
  EXPECT_EQ(pm.PlayerHandFront->frames.size(), 4u);
  // Drawn back to front: the back limbs behind the body, the front arm before it.
  EXPECT_LT(pm.PlayerArmBack->orderInLayer, pm.PlayerBody->orderInLayer);
  EXPECT_LT(pm.PlayerBody->orderInLayer, pm.PlayerAnim->orderInLayer);
  EXPECT_LT(pm.PlayerAnim->orderInLayer, pm.PlayerArmFront->orderInLayer);
}

// The widest a joint turns (or the leg folds) over some frames of play.
struct Motion {
  float legSwing = 0, armSwing = 0, lean = 0, footTurn = 0, shortestLeg = 1, hipDrop = 0;
};

Motion Watch(test::StageWorld& w, int frames) {
  run::PlayerManager& pm = w.pm();
  Motion m;
  for (int i = 0; i < frames; ++i) {
    w.Frames(1);
    m.legSwing = std::max({m.legSwing, std::fabs(pm.PlayerLegFront->rotation), std::fabs(pm.PlayerLegBack->rotation)});
    m.armSwing = std::max({m.armSwing, std::fabs(pm.PlayerArmFront->rotation), std::fabs(pm.PlayerArmBack->rotation)});
    m.lean = std::max(m.lean, -pm.PlayerBody->rotation);
    m.footTurn = std::max({m.footTurn, std::fabs(pm.PlayerFootFront->rotation), std::fabs(pm.PlayerFootBack->rotation)});
    m.shortestLeg = std::min({m.shortestLeg, pm.PlayerLegFront->scale.y, pm.PlayerLegBack->scale.y});
    m.hipDrop = std::max(m.hipDrop, -pm.PlayerHip->position.y);
  }
  return m;
}

TEST(RunnerLooks, RestJogAndSprintAreThreeDifferentPoses) {
  test::StageWorld w;
  w.Start();
  const Motion rest = Watch(w, 60);
  w.Jog(2);
  const Motion jog = Watch(w, 20);
  w.Sprint();
  const Motion sprint = Watch(w, 18);
  ASSERT_EQ(w.pm().Player->CurrentState(), "FastRun");

  EXPECT_LT(rest.legSwing, 5.0f);
  EXPECT_FLOAT_EQ(rest.shortestLeg, 1.0f);
  // Every joint of the clip moves: a part the clips cannot find would stay frozen.
  for (const Motion* run : {&jog, &sprint}) {
    EXPECT_GT(run->armSwing, 20.0f);
    EXPECT_GT(run->footTurn, 5.0f);
    EXPECT_LT(run->shortestLeg, 0.95f);
    EXPECT_GT(run->hipDrop, 0.01f);
  }
  EXPECT_GT(jog.legSwing, rest.legSwing + 15.0f);
  EXPECT_GT(sprint.legSwing, jog.legSwing + 5.0f);
  EXPECT_GT(sprint.lean, jog.lean + 5.0f);
}

TEST(RunnerLooks, AtRestTheSolesStandOnTheBelt) {
  test::StageWorld w;
  w.Start();
  w.Frames(2);
  run::PlayerManager& pm = w.pm();
  const engine::Camera& cam = w.Scene().camera;
  // The sole line is 146 px below the hip; the belt's top is the machine's foot line.
  const float hipY = cam.WorldToScreen(pm.PlayerHip->WorldPosition()).y;
  const float beltTop = cam.WorldToScreen(pm.RunningMachineBeltSr->WorldPosition()).y;
  EXPECT_NEAR(hipY + 146.0f, 1250.0f, 3.0f);
  EXPECT_NEAR(beltTop, 1237.0f, 0.5f);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 5.0f);
}

struct FaceCase {
  const char* name;
  double hpPercent;
  bool fever, recovering, win, lose;
  State state;
  int face;
};

TEST(RunnerLooks, FaceFollowsTheFirstMatchingRow) {
  const FaceCase cases[] = {
      {"full stamina", 100, false, false, false, false, State::Idle, 0},
      {"at 9 % tired out", 9, false, false, false, false, State::SlowRun, 2},
      {"at 49 % tired", 49, false, false, false, false, State::SlowRun, 1},
      {"at 50 % fine", 50, false, false, false, false, State::SlowRun, 0},
      // The tenth is the float 0.1 widened, a hair above a tenth.
      {"at exactly a tenth still tired out", 10, false, false, false, false, State::SlowRun, 2},
      {"fever overrides the stamina faces", 5, true, false, false, false, State::FastRun, 4},
      {"recovering overrides fever", 0, true, true, false, false, State::OutOfHp, 3},
      {"getting ready looks plain", 5, true, true, false, false, State::Ready, 0},
      {"a lost race", 5, true, true, false, true, State::Lose, 6},
      {"a won race whatever else holds", 5, true, true, true, true, State::Ready, 5},
  };
  test::StageWorld w;
  w.Start();
  run::PlayerManager& pm = w.pm();
  pm.playerMaxHpSum = 10.0;  // round numbers survive the record's 15 digits exactly
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    w.d().set_playerCurrentHp(c.hpPercent / 10.0);
    pm.isFever = c.fever;
    pm.isHpRecovering = c.recovering;
    w.races().isWin = c.win;
    w.races().isLose = c.lose;
    pm.state = c.state;
    pm.UpdatePlayerFace();
    EXPECT_EQ(pm.PlayerAnim->frame, c.face);
  }
}

TEST(RunnerLooks, FaceIsRedrawnEveryFrame) {
  test::StageWorld w;
  w.Start();
  w.Frames(1);
  EXPECT_EQ(w.pm().PlayerAnim->frame, 0);
  w.d().set_playerCurrentHp(0.3);
  w.Frames(1);
  EXPECT_EQ(w.pm().PlayerAnim->frame, 2);
}

struct PlacementCase {
  const char* name;
  State state;
  bool recovering;
  float y, expectedY;
};

TEST(RunnerLooks, TrainingPlacementKeepsTheRunnerOnTheMachine) {
  const PlacementCase cases[] = {
      {"running too high", State::SlowRun, false, -0.5f, -0.8f},
      {"running too low", State::FastRun, false, -1.6f, -1.4f},
      {"running inside the band stays", State::FastRun, false, -1.2f, -1.2f},
      {"recovering at rest counts as running", State::Idle, true, -1.6f, -1.4f},
      {"at rest back on its mark", State::Idle, false, -0.5f, -0.9f},
  };
  test::StageWorld w;
  w.Start();
  run::PlayerManager& pm = w.pm();
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    pm.state = c.state;
    pm.isHpRecovering = c.recovering;
    pm.Player->position = {0.2f, c.y};
    pm.TrainingPlacementUpdate();
    EXPECT_FLOAT_EQ(pm.Player->position.y, c.expectedY);
    EXPECT_FLOAT_EQ(pm.Player->position.x, c.y == c.expectedY ? 0.2f : 1.031f);
  }
  // During a race the training machine is hidden and the runner is left where it is.
  pm.TrainingBgObj->SetActive(false);
  pm.Player->position = {0.2f, -0.5f};
  pm.TrainingPlacementUpdate();
  EXPECT_FLOAT_EQ(pm.Player->position.y, -0.5f);
}

}  // namespace
