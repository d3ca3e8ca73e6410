#include "scene/OpponentStage.h"

#include <functional>
#include <string>

#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "events/OpponentData.h"
#include "run/OpponentManager.h"
#include "run/PlayerManager.h"
#include "scene/OpponentFigures.h"
#include "scene/RunnerStage.h"

namespace scene {

namespace {

constexpr float kPixelsPerUnit = 192.0f;
constexpr int kLookSets = 20;

// Each look set dresses the rig from head to toe in item grades: the neighbourhood kid
// in plain colours up to the running legend in the top grades, and the heroes of the
// snow tab (look sets 10, 11, 14, 15, 17, 19) in their own colours.
constexpr OpponentLook kLooks[kLookSets] = {
    {1, 0, 2},    {3, 2, 4},    {5, 4, 1},    {7, 6, 8},    {9, 8, 6},    {11, 10, 12}, {13, 12, 10},
    {15, 14, 16}, {19, 18, 20}, {23, 22, 24}, {2, 16, 16},  {6, 20, 20},  {0, 0, 0},    {0, 0, 0},
    {24, 18, 18}, {17, 24, 24}, {0, 0, 0},    {21, 12, 12}, {0, 0, 0},    {25, 25, 25},
};

// What each look set wears over the rig: a hat (or glasses, a hood, a helmet) and a
// mark on the chest, so the opponents read as who they are; "" wears nothing there.
struct LookParts {
  const char* head;
  const char* chest;
};
constexpr LookParts kLookParts[kLookSets] = {
    {"kid", ""},       {"jogger", ""},      {"office", "tie"}, {"gym", ""},        {"athlete", "bib"},
    {"marathoner", "bib"}, {"coach", "whistle"}, {"sprinter", ""}, {"record", "medal"}, {"legend", "medal"},
    {"ninja", "snowflake"}, {"knight", ""}, {"", ""},         {"", ""},           {"queen", "snowflake"},
    {"thunder", "bolt"}, {"", ""},          {"blaze", "flame"}, {"", ""},          {"storm", "cloud"},
};

void ForEachRenderer(engine::Object& o, const std::function<void(engine::SpriteRenderer&)>& fn) {
  if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(&o)) fn(*sr);
  for (auto& child : o.Children()) ForEachRenderer(*child, fn);
}

engine::SpriteRenderer* PartNamed(engine::Object& rig, const std::string& name) {
  engine::SpriteRenderer* found = nullptr;
  ForEachRenderer(rig, [&](engine::SpriteRenderer& sr) {
    if (!found && sr.Name() == name) found = &sr;
  });
  return found;
}

// Worn parts show look set n at frame n; the face and the front hand show three
// gestures per look set (frame n x 3 + gesture).
void DressForLookSets(engine::Object& rig) {
  ForEachRenderer(rig, [](engine::SpriteRenderer& sr) {
    if (sr.frames.empty()) return;
    const std::string& name = sr.Name();
    std::vector<std::string> frames;
    if (name == "PlayerAnim" || name == "PlayerHandFront") {
      const std::vector<std::string> gestures =
          name == "PlayerAnim" ? std::vector<std::string>{sr.frames[0], sr.frames[5], sr.frames[6]}
                               : std::vector<std::string>{sr.frames[0], sr.frames[1], sr.frames[2]};
      for (int set = 0; set < kLookSets; ++set) frames.insert(frames.end(), gestures.begin(), gestures.end());
    } else {
      // "rig_body@7": the template and a grade.
      const std::string base = sr.frames[0].substr(0, sr.frames[0].rfind('@'));
      for (int set = 0; set < kLookSets; ++set) {
        const OpponentLook look = kLooks[set];
        const int grade = name == "PlayerHair" ? look.hair
                          : (name == "PlayerFootFront" || name == "PlayerFootBack") ? look.shoes : look.costume;
        frames.push_back(base + "@" + std::to_string(grade));
      }
    }
    sr.frames = std::move(frames);
    sr.frame = 0;
  });
}

// A look part over `part`, drawn right after it in the same frame of reference.
engine::SpriteRenderer* AddLookPart(engine::SpriteRenderer& part, const char* name, const char* prefix,
                                    const char* LookParts::*which) {
  auto* look = part.Add<engine::SpriteRenderer>(name);
  look->size = part.size;
  look->pivot = part.pivot;
  look->sortingLayer = part.sortingLayer;
  look->orderInLayer = part.orderInLayer;
  for (const LookParts& l : kLookParts)
    look->frames.push_back(*(l.*which) ? std::string(prefix) + (l.*which) : std::string());
  return look;
}

void WireOpponentRig(run::OpponentManager& om, engine::Animator& rig) {
  om.Opponent = &rig;
  om.OppoenentHead = PartNamed(rig, "PlayerHead");
  om.OpponentHair = PartNamed(rig, "PlayerHair");
  om.OpponentArmFront = PartNamed(rig, "PlayerArmFront");
  om.OpponentArmBack = PartNamed(rig, "PlayerArmBack");
  om.OpponentBody = PartNamed(rig, "PlayerBody");
  om.OpponentHip = PartNamed(rig, "PlayerHip");
  om.OpponentLegFront = PartNamed(rig, "PlayerLegFront");
  om.OpponentLegBack = PartNamed(rig, "PlayerLegBack");
  om.OpponentHandFront = PartNamed(rig, "PlayerHandFront");
  om.OpponentHandBack = PartNamed(rig, "PlayerHandBack");
  om.OpponentFootFront = PartNamed(rig, "PlayerFootFront");
  om.OpponentFootBack = PartNamed(rig, "PlayerFootBack");
  om.OpponentFace = PartNamed(rig, "PlayerAnim");
  for (const char* look : {"OpponentHat", "OpponentChest"})
    if (engine::SpriteRenderer* part = PartNamed(rig, look)) om.OpponentLookParts.push_back(part);
  ForEachRenderer(rig, [&](engine::SpriteRenderer& sr) { om.OpponentpriteMeshInstance.push_back(&sr); });
}

}  // namespace

engine::Animator* BuildOpponentRig(engine::Object& parent, const platform::RigManifest& rig) {
  engine::Animator* human = BuildRunnerRig(parent, rig, run::OpponentManager::kDefaltLayer);
  human->SetName("Opponent");
  DressForLookSets(*human);
  if (engine::SpriteRenderer* hair = PartNamed(*human, "PlayerHair"))
    AddLookPart(*hair, "OpponentHat", "opp_head_", &LookParts::head);
  if (engine::SpriteRenderer* body = PartNamed(*human, "PlayerBody"))
    AddLookPart(*body, "OpponentChest", "opp_chest_", &LookParts::chest);
  return human;
}

OpponentLook OpponentLookSet(int set) { return kLooks[set >= 0 && set < kLookSets ? set : 0]; }

void BuildOpponentStage(engine::Scene& scene, MainRefs& refs, const platform::RigManifest& rig) {
  run::PlayerManager& pm = *refs.playerManager;
  run::OpponentManager* om = refs.opponentManager;
  if (!om || !pm.OpponentObj) return;
  om->OpponentObj = pm.OpponentObj;

  auto* shadow = pm.OpponentObj->Add<engine::SpriteRenderer>("OpponentShadow");
  shadow->sprite = "opp_shadow_blob";
  shadow->size = {150.0f / kPixelsPerUnit, 30.0f / kPixelsPerUnit};
  shadow->position = {0.0f, -rig.groundY / kPixelsPerUnit};
  shadow->sortingLayer = run::OpponentManager::kDefaltLayer;
  om->OpponentShadowSpriteRenderer = shadow;

  WireOpponentRig(*om, *BuildOpponentRig(*pm.OpponentObj, rig));

  FigureLists figures = BuildOpponentFigures(scene, *pm.OpponentObj, om, rig.groundY / kPixelsPerUnit);
  if (events::OpponentData* data = refs.opponentData) {
    data->AnimalOpponent = std::move(figures.animals);
    data->CarOpponent = std::move(figures.vehicles);
    data->HeroOpponent = std::move(figures.heroes);
    data->SpaceOpponent = std::move(figures.space);
  }
}

}  // namespace scene
