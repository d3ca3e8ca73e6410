#include "scene/RaceStage.h"

#include <string>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "events/ChallengeManager.h"
#include "run/BgManager.h"
#include "run/PlayerManager.h"
#include "run/ViewSpan.h"
#include "run/WaterSurface.h"

namespace scene {

namespace {

constexpr float kPixelsPerUnit = 192.0f;
// The sole line below the runner's carrier, in world units.
constexpr float kGroundBelowCarrier = 1.66f;
// Wide enough for the widest race view around the runner.
constexpr float kLayerWidth = 80.0f;
// Six looks: five opponent kinds, and the last distance course (number 50) in the
// space look of the tab before it.
const char* const kKinds[] = {"0", "1", "2", "3", "4", "4"};

struct Layer {
  const char* art;       // "bg_<art>_<kind>"
  float tileW, tileH;    // one tile on screen, world units (a stretched layer: its whole height)
  float bottom;          // bottom edge above the sole line (negative: below)
  float height;          // shown height, world units
  int order;
  float maxSpeed;
  int kind;              // BgKind
  std::vector<std::string> run::PlayerManager::*sprites;
  std::vector<engine::SpriteRenderer*> run::PlayerManager::*renderers;
  std::string run::PlayerManager::*waterSprite;
  int fill;              // 1: reaches the top of the view, -1: the bottom, 0: its own height
};

using PM = run::PlayerManager;
const Layer kLayers[] = {
    {"sky", 200.0f, 0.0f, -2.0f, 60.0f, -50, 0.0f, 0, &PM::BgSky, &PM::BgSkySr, &PM::WaterBgSky, 1},
    {"clouds", 16.0f, 4.0f, 4.5f, 4.0f, -45, 0.02f, 0, &PM::BgBook01_02, &PM::BgBookSr01_02, &PM::WaterBgBook01_02, 0},
    {"far", 10.0f, 5.0f, 0.3f, 5.0f, -40, 0.05f, 0, &PM::BgBook01, &PM::BgBookSr01, &PM::WaterBgBook01, 0},
    {"mid", 8.0f, 3.0f, 0.3f, 3.0f, -30, 0.25f, 0, &PM::BgBook02, &PM::BgBookSr02, &PM::WaterBgBook02, 0},
    {"ground", 200.0f, 0.0f, -60.9f, 60.0f, -25, 0.0f, 0, &PM::BgBook04, &PM::BgBookSr04, &PM::WaterBgBook04, -1},
    {"floor", 4.0f, 1.25f, -0.95f, 1.25f, -20, 0.0f, 1, &PM::BgFloor, &PM::BgFloorSr, &PM::WaterBgFloor, 0},
};

engine::SpriteRenderer* AddLayer(engine::Scene& scene, engine::Object& holder, const Layer& l, PM& pm) {
  const std::string base = std::string("bg_") + l.art + "_";
  for (const char* kind : kKinds) (pm.*l.sprites).push_back(base + kind);
  pm.*l.waterSprite = base + "water";
  auto* sr = holder.Add<engine::SpriteRenderer>(std::string("Bg_") + l.art);
  sr->sprite = (pm.*l.sprites).front();
  sr->size = {kLayerWidth, l.height};
  sr->pivot = {0.5f, 0.0f};
  sr->position = {0.0f, -kGroundBelowCarrier + l.bottom};
  sr->tiling = {kLayerWidth / l.tileW, l.tileH > 0.0f ? l.height / l.tileH : 1.0f};
  sr->sortingLayer = 0;
  sr->orderInLayer = l.order;
  (pm.*l.renderers).push_back(sr);
  auto* scroll = scene.AddBehaviour<run::BgManager>(sr);
  scroll->mat = sr;
  scroll->maxSpeed = l.maxSpeed;
  scroll->BgKind = l.kind;
  scroll->tileWidth = l.tileW;
  scroll->tileHeight = l.tileH;
  scroll->fillUp = l.fill > 0;
  scroll->fillDown = l.fill < 0;
  return sr;
}

void BuildSnow(engine::Object& holder, events::ChallengeManager& races) {
  auto* snow = holder.Add<engine::ParticleSystem>("SnowEffect");
  // Flakes start all over the view, so the snow is there the moment the race starts.
  snow->position = {0.0f, 6.0f};
  snow->emitArea = {40.0f, 24.0f};
  snow->color = engine::Color::Hex(0xFFFFFF, 0.9f);
  snow->direction = 250.0f;
  snow->spread = 12.0f;
  snow->startSpeed = 1.6f;
  snow->gravity = -0.25f;
  snow->lifetime = 9.0f;
  snow->startSize = 0.14f;
  snow->emissionRate = 180.0f;
  snow->maxParticles = 1600;
  snow->sortingLayer = 5;
  snow->SetActive(false);
  races.SnowEffect = snow;
}

// The swimmer's look: the water reaches the chest, the surface spans the widest view and
// the splashes fly up where the arms break it.
void SetWaterLevel(engine::Scene& scene, PM& pm) {
  if (!pm.WaterBg || !pm.Player || !pm.PlayerOpponentObj) return;
  const engine::Vec2 hip = pm.PlayerOpponentObj->position + pm.Player->position;
  const float surface = hip.y + 0.42f;
  const float tileW = 1080.0f / kPixelsPerUnit;
  pm.WaterBg->position = {0.0f, surface};
  auto* span = scene.AddBehaviour<run::WaterSpan>(pm.WaterBg);
  span->Water = pm.WaterBg;
  span->tileWidth = tileW;
  if (pm.WaterParticle) pm.WaterParticle->position = {hip.x + 0.45f, surface - 0.05f};
}

}  // namespace

void BuildRaceStage(engine::Scene& scene, MainRefs& refs) {
  PM& pm = *refs.playerManager;
  if (!pm.PlayerOpponentObj) return;
  // Carried with the runner: the plain race moves it, the course races leave it in place.
  pm.RaceBgObj = pm.PlayerOpponentObj->Add("RaceBgObj");
  for (const Layer& l : kLayers) AddLayer(scene, *pm.RaceBgObj, l, pm);
  pm.RaceBgObj->SetActive(false);
  if (refs.challengeManager) BuildSnow(scene.World(), *refs.challengeManager);
  SetWaterLevel(scene, pm);
}

}  // namespace scene
