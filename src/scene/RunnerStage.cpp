#include "scene/RunnerStage.h"

#include <functional>
#include <map>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "platform/Log.h"
#include "record/Services.h"
#include "run/BeltScroller.h"
#include "run/CameraManager.h"
#include "run/ClickScreen.h"
#include "run/PlayerManager.h"
#include "run/WaterSurface.h"
#include "scene/OpponentStage.h"
#include "scene/RaceStage.h"
#include "scene/RunnerAnimation.h"

namespace scene {

namespace {

// The art is drawn at layout pixels; the training camera (half height 5) shows 192 of
// them per world unit, so at rest the stage looks exactly as the art lays it out.
constexpr float kPixelsPerUnit = 192.0f;
constexpr int kGradeCount = 26;
// The runner's place on the running machine at rest, inside its carrier.
constexpr engine::Vec2 kRunnerRest{1.031f, -0.9f};

enum SortingLayer {
  kBackground = 0, kMachineBack = 1, kEffectBehind = 2, kRunner = 3, kMachineFront = 4, kParticles = 5, kWater = 6
};

// A point of the 1080 x 1920 layout in the world of the training camera.
engine::Vec2 LayoutToWorld(float x, float y) { return {(x - 540.0f) / kPixelsPerUnit, (960.0f - y) / kPixelsPerUnit}; }
// A distance in drawing pixels (y down) as a world offset (y up).
engine::Vec2 Pixels(float x, float y) { return {x / kPixelsPerUnit, -y / kPixelsPerUnit}; }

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

void SetFrames(engine::SpriteRenderer& sr, const platform::RigPartLayout& part) {
  if (!part.look.empty()) {
    // Worn items show their grade: frame g is the part drawn in grade g's look.
    for (int g = 0; g < kGradeCount; ++g) sr.frames.push_back(part.frames.front() + "@" + std::to_string(g));
  } else if (part.frames.size() > 1) {
    sr.frames = part.frames;
  }
  if (!sr.frames.empty()) sr.sprite = sr.frames.front();
}

// Builds the parts parents first, whatever the draw order.
class RigBuilder {
public:
  RigBuilder(engine::Animator& runner, const platform::RigManifest& rig, int layer)
      : runner_(runner), rig_(rig), layer_(layer) {}

  void BuildAll() {
    for (const platform::RigPartLayout& part : rig_.parts) Build(part);
  }

private:
  engine::Object* Build(const platform::RigPartLayout& part) {
    if (auto it = built_.find(part.key); it != built_.end()) return it->second;
    const std::string name = RigObjectName(part.key);
    if (name.empty()) {
      platform::LogWarningOnce("rig:" + part.key, "the stage has no place for the rig part \"" + part.key + "\"");
      return built_[part.key] = nullptr;
    }
    engine::Object* parent = &runner_;
    if (!part.parent.empty()) parent = Build(*rig_.Part(part.parent));
    if (!parent) return built_[part.key] = nullptr;
    auto* sr = AddSprite(*parent, name, part.frames.front(), part.width, part.height, part.pivotX, part.pivotY, layer_,
                         part.drawIndex);
    sr->position = Pixels(part.offsetX, part.offsetY);
    SetFrames(*sr, part);
    return built_[part.key] = sr;
  }

  engine::Animator& runner_;
  const platform::RigManifest& rig_;
  int layer_;
  std::map<std::string, engine::Object*> built_;
};

// The radius the planted foot turns on: the ankle's distance from the leg joint (the
// foot is kept flat, so the whole sole moves with the ankle).
float LegLength(const platform::RigManifest& rig) {
  const platform::RigPartLayout* foot = rig.Part("footFront");
  return (foot ? foot->offsetY : 104.0f) / kPixelsPerUnit;
}

void WireRig(run::PlayerManager& pm, engine::Animator& runner) {
  auto part = [&](const char* name) {
    std::function<engine::SpriteRenderer*(engine::Object&)> find = [&](engine::Object& o) -> engine::SpriteRenderer* {
      for (auto& child : o.Children()) {
        if (child->Name() == name) return dynamic_cast<engine::SpriteRenderer*>(child.get());
        if (auto* below = find(*child)) return below;
      }
      return nullptr;
    };
    return find(runner);
  };
  pm.PlayerHip = part("PlayerHip");
  pm.PlayerBody = part("PlayerBody");
  pm.PlayerHair = part("PlayerHair");
  pm.PlayerAnim = part("PlayerAnim");
  pm.PlayerArmFront = part("PlayerArmFront");
  pm.PlayerArmBack = part("PlayerArmBack");
  pm.PlayerHandFront = part("PlayerHandFront");
  pm.PlayerLegFront = part("PlayerLegFront");
  pm.PlayerLegBack = part("PlayerLegBack");
  pm.PlayerFootFront = part("PlayerFootFront");
  pm.PlayerFootBack = part("PlayerFootBack");
}

void BuildTrainingRoom(engine::Object& world, run::PlayerManager& pm) {
  pm.TrainingBgObj = world.Add("TrainingBgObj");
  AddSprite(*pm.TrainingBgObj, "Room", "bg_training_room", 1080, 1920, 540, 960, kBackground);
}

void BuildRunningMachine(const platform::StageLayout& s, run::PlayerManager& pm) {
  // The machine belongs to the training room: the races run on open ground.
  auto* machine = pm.TrainingBgObj->Add("RunningMachine");
  machine->position = LayoutToWorld(s.machineAtX, s.machineAtY);
  pm.RunningMachineSprite = {s.machineBack};
  pm.RunningMachineFSprite = {s.machineFront};
  pm.RunningMachineBeltSprite = s.machineBelt;
  pm.GoldRunningMachineSprite = s.goldMachineBack;
  pm.GoldRunningMachineFSprite = s.goldMachineFront;
  pm.GoldRunningMachineBeltSprite = s.goldMachineBelt;
  // Back layer, the belt across its strip, the runner, then the front layer.
  pm.RunningMachineSr = AddSprite(*machine, "RunningMachineSr", s.machineBack, s.machineWidth, s.machineHeight, 0, 0,
                                  kMachineBack);
  auto* belt = AddSprite(*machine, "RunningMachineBelt", s.machineBelt, s.beltWidth, s.beltHeight, 0, 0, kMachineBack, 1);
  belt->position = Pixels(s.beltX, s.beltY);
  belt->tiling = {s.beltWidth / s.beltTileWidth, 1.0f};
  pm.RunningMachineBeltSr = belt;
  pm.RunningMachineFSr = AddSprite(*machine, "RunningMachineFSr", s.machineFront, s.machineWidth, s.machineHeight, 0,
                                   0, kMachineFront);
}

void AddBeltScroller(engine::Scene& scene, run::PlayerManager& pm, const platform::RigManifest& rig) {
  auto* scroller = scene.AddBehaviour<run::BeltScroller>(pm.RunningMachineBeltSr);
  scroller->Belt = pm.RunningMachineBeltSr;
  scroller->Runner = pm.Player;
  scroller->legLength = LegLength(rig);
  scroller->tileWidth = rig.stage.beltTileWidth / kPixelsPerUnit;
}

// A short burst behind the runner: a flash, then a ring that widens and fades, ending
// with DestroyEffect.
void BuildSuperSprintEffect(engine::Object& templates, const platform::StageLayout& s, run::PlayerManager& pm) {
  auto* effect = templates.Add<engine::Animator>("SuperSprintEffect");
  auto* burst = AddSprite(*effect, "Burst", s.superSprintFrames.empty() ? "" : s.superSprintFrames.front(),
                          s.superSprintSize, s.superSprintSize, s.superSprintSize / 2, s.superSprintSize / 2,
                          kEffectBehind);
  burst->frames = s.superSprintFrames;
  engine::AnimationClip clip;
  clip.name = "Burst";
  clip.length = 0.55f;
  clip.loop = false;
  using P = engine::AnimProperty;
  clip.tracks = {
      {"Burst", P::Frame, {{0.0f, 0}, {0.08f, 1}, {0.18f, 2}, {0.32f, 3}}},
      {"Burst", P::Alpha, {{0.0f, 1}, {0.3f, 1}, {0.55f, 0}}},
      {"Burst", P::ScaleX, {{0.0f, 0.6f}, {0.55f, 1.25f}}},
      {"Burst", P::ScaleY, {{0.0f, 0.6f}, {0.55f, 1.25f}}},
  };
  clip.events = {{0.55f, "DestroyEffect"}};
  engine::AnimState state;
  state.name = "Burst";
  state.clip = std::move(clip);
  effect->AddState(std::move(state));
  effect->SetActive(false);
  pm.SuperSprintEffect = effect;
}

engine::ParticleSystem* AddParticleTemplate(engine::Object& templates, const char* name) {
  auto* p = templates.Add<engine::ParticleSystem>(name);
  p->playing = false;
  p->sortingLayer = kParticles;
  p->SetActive(false);
  return p;
}

void BuildParticles(engine::Object& templates, run::PlayerManager& pm) {
  // Dust kicked back off the belt, drifting up and fading.
  auto* dust = AddParticleTemplate(templates, "DustParticle");
  dust->color = engine::Color::Hex(0xE9DCC6, 0.75f);
  dust->startSpeed = 0.9f;
  dust->direction = 160.0f;
  dust->spread = 25.0f;
  dust->gravity = 0.6f;
  dust->lifetime = 0.45f;
  dust->startSize = 0.16f;
  pm.DustParticle = dust;
  // A drop flung back off the head that falls.
  auto* sweat = AddParticleTemplate(templates, "SweatParticle");
  sweat->sprite = "fx_sweat";
  sweat->color = engine::Color::Hex(0xFFFFFF, 0.95f);
  sweat->startSpeed = 1.6f;
  sweat->direction = 145.0f;
  sweat->spread = 20.0f;
  sweat->gravity = -7.0f;
  sweat->lifetime = 0.6f;
  sweat->startSize = 0.16f;
  pm.SweatParticle = sweat;
}

void BuildRunner(engine::Object& world, const platform::RigManifest& rig, run::PlayerManager& pm) {
  // The carrier: in training it holds the runner's hip on the belt's foot line.
  pm.PlayerOpponentObj = world.Add("PlayerOpponentObj");
  pm.PlayerOpponentObj->position = LayoutToWorld(rig.stage.runnerHipAtX, rig.stage.runnerHipAtY) - kRunnerRest;
  engine::Animator* runner = BuildRunnerRig(*pm.PlayerOpponentObj, rig, kRunner);
  runner->position = kRunnerRest;
  pm.Player = runner;
  WireRig(pm, *runner);

  // The burst centres on the chest; sweat flies off the back of the head.
  pm.SSeffectSpawnPos = runner->Add("SSeffectSpawnPos");
  pm.SSeffectSpawnPos->position = Pixels(0, -90);
  engine::Object* head = runner->Find("PlayerHip/PlayerBody/PlayerHead");
  pm.SweatSpawnPos = (head ? head : runner)->Add("SweatSpawnPos");
  pm.SweatSpawnPos->position = Pixels(-80, -120);

  // The swimming look of the water race, over the costume and the hair.
  if (engine::Object* body = runner->Find("PlayerHip/PlayerBody"))
    pm.WaterCostume = AddSprite(*body, "WaterCostume", "water_costume", 100, 148, 48, 124, kRunner, 100);
  if (pm.PlayerHair)
    pm.WaterHead = AddSprite(*pm.PlayerHair->Parent(), "WaterHead", "water_head", 220, 182, 116, 115, kRunner, 101);
  if (pm.WaterHead) pm.WaterHead->position = pm.PlayerHair->position;
}

void BuildWater(engine::Object& world, const platform::StageLayout& s, run::PlayerManager& pm) {
  const engine::Vec2 feet = LayoutToWorld(s.runnerHipAtX, s.machineAtY + s.footY);
  pm.WaterBg = AddSprite<run::WaterSurface>(world, "WaterBg", "water_surface", 1080, 420, 540, 0, kWater);
  pm.WaterBg->position = {0.0f, feet.y + 0.35f};
  auto* splash = world.Add<engine::ParticleSystem>("WaterParticle");
  splash->position = {feet.x + 0.3f, feet.y + 0.3f};
  splash->color = engine::Color::Hex(0xBFEFFF, 0.8f);
  splash->sortingLayer = kWater;
  splash->orderInLayer = 1;
  pm.WaterParticle = splash;
  pm.WaterParticleSystem = splash;
}

void AddCameraManager(engine::Scene& scene) {
  auto* camera = scene.AddBehaviour<run::CameraManager>(scene.World().Add("CameraManager"));
  camera->MainCamera = &scene.camera;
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

std::string RigObjectName(const std::string& key) {
  static const std::map<std::string, std::string> kNames = {
      {"hip", "PlayerHip"},         {"body", "PlayerBody"},         {"head", "PlayerHead"},
      {"faceBase", "PlayerFaceBase"}, {"face", "PlayerAnim"},       {"hair", "PlayerHair"},
      {"armFront", "PlayerArmFront"}, {"armBack", "PlayerArmBack"}, {"handFront", "PlayerHandFront"},
      {"handBack", "PlayerHandBack"}, {"legFront", "PlayerLegFront"}, {"legBack", "PlayerLegBack"},
      {"footFront", "PlayerFootFront"}, {"footBack", "PlayerFootBack"},
  };
  auto it = kNames.find(key);
  return it == kNames.end() ? "" : it->second;
}

platform::RigManifest LoadRigManifest(const std::string& assetDir) {
  std::string error;
  platform::RigManifest rig = platform::RigManifest::Load(assetDir + "/art/manifest.json", error);
  if (!error.empty()) platform::LogWarningOnce("rig manifest", error);
  return rig;
}

engine::Animator* BuildRunnerRig(engine::Object& parent, const platform::RigManifest& rig, int sortingLayer) {
  auto* runner = parent.Add<engine::Animator>("Player");
  RigBuilder(*runner, rig, sortingLayer).BuildAll();
  AddRunnerGraph(*runner, LegLength(rig));
  return runner;
}

void BuildRunnerStage(engine::Scene& scene, MainRefs& refs) {
  run::PlayerManager& pm = *refs.playerManager;
  const platform::RigManifest rig = LoadRigManifest(record::Services(scene.GetGame()).assetDir);
  engine::Object& world = scene.World();
  BuildTrainingRoom(world, pm);
  BuildRunningMachine(rig.stage, pm);
  BuildRunner(world, rig, pm);
  AddBeltScroller(scene, pm, rig);
  engine::Object* templates = world.Add("StageTemplates");
  BuildSuperSprintEffect(*templates, rig.stage, pm);
  BuildParticles(*templates, pm);
  pm.OpponentObj = world.Add("OpponentObj");
  // Beside the runner's place in a plain race, a step further back on the track.
  pm.OpponentObj->position = pm.ChallengePos + kRunnerRest + engine::Vec2{0.0f, 0.14f};
  BuildOpponentStage(scene, refs, rig);
  BuildWater(world, rig.stage, pm);
  // The camera zooms before the race layers fit themselves to its view.
  AddCameraManager(scene);
  BuildRaceStage(scene, refs);
  // The runner's routines and delayed calls live with the runner.
  pm.gameObject = pm.Player;
  BuildTapArea(scene);
}

}  // namespace scene
