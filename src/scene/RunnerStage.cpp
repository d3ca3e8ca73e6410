#include "scene/RunnerStage.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "run/ClickScreen.h"
#include "run/PlayerManager.h"
#include "run/WaterSurface.h"
#include "scene/RunnerAnimation.h"

namespace scene {

namespace {

// The art is drawn at layout pixels; the training camera (half height 5) shows 192 of
// them per world unit.
constexpr float kPixelsPerUnit = 192.0f;
// Where the runner's soles meet the belt, in world units (screen y 1250, a little right).
constexpr engine::Vec2 kFeet{0.30f, -1.51f};
// The runner's place on the running machine at rest, inside its carrier.
constexpr engine::Vec2 kRunnerRest{1.031f, -0.9f};
// The hip joint sits this high above the soles.
constexpr float kHipHeight = 144.0f / kPixelsPerUnit;

enum SortingLayer { kBackground = 0, kMachineBack = 1, kRunner = 2, kMachineFront = 3, kWater = 4 };
enum class Look { None, Hair, Costume, Shoes };

// One part of the runner's rig. Offsets are the joint relative to the parent's joint and
// pivots are in the drawing's pixels (y down), as the art lays them out.
struct RigPart {
  const char* name;
  const char* parent;  // "" = the runner itself
  float offsetX, offsetY, pivotX, pivotY, width, height;
  const char* sprite;
  Look look;
  int frames;  // numbered frames of a non-grade part (face, hand); 0 = one picture
  int order;   // draw order within the runner
};

const RigPart kRig[] = {
    {"PlayerHip", "", 0, 0, 46, 30, 94, 68, "rig_hip", Look::Costume, 0, 6},
    {"PlayerBody", "PlayerHip", 0, -16, 48, 124, 100, 148, "rig_body", Look::Costume, 0, 7},
    {"PlayerHead", "PlayerHip/PlayerBody", 6, -102, 98, 184, 212, 194, "rig_head", Look::None, 0, 8},
    {"PlayerFaceBase", "PlayerHip/PlayerBody/PlayerHead", 6, -87, 104, 97, 212, 194, "rig_face_base", Look::None, 0, 9},
    {"PlayerAnim", "PlayerHip/PlayerBody/PlayerHead", 6, -87, 104, 97, 212, 194, "rig_face_", Look::None, 7, 10},
    {"PlayerHair", "PlayerHip/PlayerBody/PlayerHead", 6, -87, 116, 133, 220, 200, "rig_hair", Look::Hair, 0, 11},
    {"PlayerArmBack", "PlayerHip/PlayerBody", -9, -81, 28, 24, 88, 92, "rig_arm_back", Look::Costume, 0, 0},
    {"PlayerHandBack", "PlayerHip/PlayerBody/PlayerArmBack", 36, 44, 14, 24, 50, 48, "rig_hand_back", Look::None, 0, 1},
    {"PlayerLegBack", "PlayerHip", -8, 10, 26, 26, 52, 142, "rig_leg_back", Look::Costume, 0, 2},
    {"PlayerFootBack", "PlayerHip/PlayerLegBack", 0, 104, 26, 22, 88, 56, "rig_foot_back", Look::Shoes, 0, 3},
    {"PlayerLegFront", "PlayerHip", 8, 12, 26, 26, 52, 142, "rig_leg_front", Look::Costume, 0, 4},
    {"PlayerFootFront", "PlayerHip/PlayerLegFront", 0, 104, 26, 22, 88, 56, "rig_foot_front", Look::Shoes, 0, 5},
    {"PlayerArmFront", "PlayerHip/PlayerBody", -2, -78, 28, 24, 88, 92, "rig_arm_front", Look::Costume, 0, 12},
    {"PlayerHandFront", "PlayerHip/PlayerBody/PlayerArmFront", 36, 44, 14, 44, 64, 88, "rig_hand_front_", Look::None, 4, 13},
};

constexpr int kGradeCount = 26;

// A picture placed by its own pixel pivot, sized at the art's scale.
template <class T = engine::SpriteRenderer>
T* AddSprite(engine::Object& parent, const std::string& name, const std::string& sprite, float width, float height,
             float pivotX, float pivotY, int layer, int order = 0) {
  auto* sr = parent.Add<T>(name);
  sr->sprite = sprite;
  sr->size = {width / kPixelsPerUnit, height / kPixelsPerUnit};
  sr->pivot = {pivotX / width, 1.0f - pivotY / height};
  sr->sortingLayer = layer;
  sr->orderInLayer = order;
  return sr;
}

void SetFrames(engine::SpriteRenderer& sr, const RigPart& part) {
  if (part.look != Look::None) {
    // Worn items show their grade: frame g is the part drawn in grade g's look.
    for (int g = 0; g < kGradeCount; ++g) sr.frames.push_back(std::string(part.sprite) + "@" + std::to_string(g));
  } else if (part.frames > 0) {
    for (int f = 0; f < part.frames; ++f) sr.frames.push_back(part.sprite + std::to_string(f));
  }
  if (!sr.frames.empty()) sr.sprite = sr.frames.front();
}

engine::SpriteRenderer* AddRigPart(engine::Animator& runner, const RigPart& part) {
  engine::Object* parent = *part.parent ? runner.Find(part.parent) : &runner;
  auto* sr = AddSprite(*parent, part.name, part.sprite, part.width, part.height, part.pivotX, part.pivotY, kRunner,
                       part.order);
  sr->position = {part.offsetX / kPixelsPerUnit, -part.offsetY / kPixelsPerUnit};
  SetFrames(*sr, part);
  return sr;
}

void WireRig(run::PlayerManager& pm, engine::Animator& runner) {
  auto part = [&](const char* path) { return runner.FindAs<engine::SpriteRenderer>(path); };
  pm.PlayerHip = part("PlayerHip");
  pm.PlayerBody = part("PlayerHip/PlayerBody");
  pm.PlayerHair = part("PlayerHip/PlayerBody/PlayerHead/PlayerHair");
  pm.PlayerAnim = part("PlayerHip/PlayerBody/PlayerHead/PlayerAnim");
  pm.PlayerArmFront = part("PlayerHip/PlayerBody/PlayerArmFront");
  pm.PlayerArmBack = part("PlayerHip/PlayerBody/PlayerArmBack");
  pm.PlayerHandFront = part("PlayerHip/PlayerBody/PlayerArmFront/PlayerHandFront");
  pm.PlayerLegFront = part("PlayerHip/PlayerLegFront");
  pm.PlayerLegBack = part("PlayerHip/PlayerLegBack");
  pm.PlayerFootFront = part("PlayerHip/PlayerLegFront/PlayerFootFront");
  pm.PlayerFootBack = part("PlayerHip/PlayerLegBack/PlayerFootBack");
}

void BuildTrainingRoom(engine::Object& world, run::PlayerManager& pm) {
  pm.TrainingBgObj = world.Add("TrainingBgObj");
  AddSprite(*pm.TrainingBgObj, "Room", "bg_training_room", 1080, 1920, 540, 960, kBackground);
}

void BuildRunningMachine(engine::Object& world, run::PlayerManager& pm) {
  auto* machine = world.Add("RunningMachine");
  machine->position = kFeet;
  // The belt's top runs at y 414 of the drawing; the runner stands at x 330 on it.
  pm.RunningMachineSprite = {"running_machine_back"};
  pm.RunningMachineFSprite = {"running_machine_front"};
  pm.GoldRunningMachineSprite = "running_machine_gold_back";
  pm.GoldRunningMachineFSprite = "running_machine_gold_front";
  pm.RunningMachineSr = AddSprite(*machine, "RunningMachineSr", "running_machine_back", 760, 560, 330, 414, kMachineBack);
  AddSprite(*machine, "RunningMachineBelt", "running_machine_belt", 256, 26, 128, 0, kMachineBack, 1)->tiling = {2.3f, 1};
  pm.RunningMachineFSr =
      AddSprite(*machine, "RunningMachineFSr", "running_machine_front", 760, 560, 330, 414, kMachineFront);
}

engine::Animator* BuildRunner(engine::Object& world, run::PlayerManager& pm) {
  pm.PlayerOpponentObj = world.Add("PlayerOpponentObj");
  pm.PlayerOpponentObj->position = {kFeet.x - kRunnerRest.x, kFeet.y + kHipHeight - kRunnerRest.y};
  auto* runner = pm.PlayerOpponentObj->Add<engine::Animator>("Player");
  runner->position = kRunnerRest;
  for (const RigPart& part : kRig) AddRigPart(*runner, part);
  AddRunnerGraph(*runner);
  pm.Player = runner;
  WireRig(pm, *runner);

  // The swimming look of the water race, over the costume and the hair.
  engine::Object* body = runner->Find("PlayerHip/PlayerBody");
  pm.WaterCostume = AddSprite(*body, "WaterCostume", "water_costume", 100, 148, 48, 124, kRunner, 8);
  engine::Object* head = runner->Find("PlayerHip/PlayerBody/PlayerHead");
  pm.WaterHead = AddSprite(*head, "WaterHead", "water_head", 220, 200, 116, 133, kRunner, 12);
  pm.WaterHead->position = {6 / kPixelsPerUnit, 87 / kPixelsPerUnit};
  return runner;
}

void BuildWater(engine::Object& world, run::PlayerManager& pm) {
  pm.WaterBg = AddSprite<run::WaterSurface>(world, "WaterBg", "water_surface", 1080, 420, 540, 0, kWater);
  pm.WaterBg->position = {0.0f, kFeet.y + 0.35f};
  auto* splash = world.Add<engine::ParticleSystem>("WaterParticle");
  splash->position = {kFeet.x + 0.3f, kFeet.y + 0.3f};
  splash->sprite = "fx_dust";
  splash->color = engine::Color::Hex(0xBFEFFF, 0.8f);
  splash->sortingLayer = kWater;
  splash->orderInLayer = 1;
  pm.WaterParticle = splash;
  pm.WaterParticleSystem = splash;
}

void BuildTapArea(engine::Scene& scene) {
  // Transparent and covering the whole canvas; the HUD and panels built after it lie on
  // top and keep their own taps.
  auto* area = scene.Canvas().Add<engine::Button>("ClickScreen");
  area->position = {540, 960};
  area->size = {1080, 1920};
  area->color = engine::Color{1, 1, 1, 0};
  auto* click = scene.AddBehaviour<run::ClickScreen>(area);
  area->binding = "ClickScreen.ScreenClick";
  // A tap counts the moment the finger lands.
  area->onPress = [click] { click->ScreenClick(); };
}

}  // namespace

void BuildRunnerStage(engine::Scene& scene, MainRefs& refs) {
  run::PlayerManager& pm = *refs.playerManager;
  engine::Object& world = scene.World();
  BuildTrainingRoom(world, pm);
  BuildRunningMachine(world, pm);
  engine::Animator* runner = BuildRunner(world, pm);
  pm.OpponentObj = world.Add("OpponentObj");
  BuildWater(world, pm);
  // The runner's routines and delayed calls live with the runner.
  pm.gameObject = runner;
  BuildTapArea(scene);
}

}  // namespace scene
