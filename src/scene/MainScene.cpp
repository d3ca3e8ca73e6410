#include "scene/MainScene.h"

#include "engine/Text.h"
#include "events/ChallengeManager.h"
#include "events/DailyRewardManager.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "record/Services.h"
#include "scene/ExitPanel.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/OptionManager.h"
#include "ui/UIManager.h"

namespace scene {

template <class T>
static T* AddManager(engine::Scene& scene, const char* name) {
  engine::Object* holder = scene.World().Find("Managers");
  if (!holder) holder = scene.World().Add("Managers");
  return scene.AddBehaviour<T>(holder->Add(name));
}

void AddPersistentManagers(engine::Scene& scene, MainRefs* refs) {
  auto* data = AddManager<record::DataCtrl>(scene, "DataCtrl");
  auto* lang = AddManager<ui::LanguageManager>(scene, "LanguageManager");
  if (refs) {
    refs->dataCtrl = data;
    refs->languageManager = lang;
  }
}

static void AddTestMarker(engine::Scene& scene, record::GameManager& gm) {
  auto* marker = scene.Canvas().Add<engine::Text>("TestText");
  marker->text = "TEST";
  marker->fontSize = 30;
  marker->color = engine::Color::Hex(0xFF6B6B);
  marker->position = {540, 214};
  marker->size = {200, 40};
  marker->SetActive(record::Services(scene.GetGame()).testMode);
  gm.TestText = marker;

  auto* gem = scene.Canvas().Add<engine::Text>("GemCheckText");
  gem->position = {540, 900};
  gem->size = {960, 300};
  gem->wrap = true;
  gem->outline = 3;
  gem->SetActive(false);
  gm.GemCheckText = gem;
}

void BuildMainScene(engine::Scene& scene) {
  MainRefs refs;
  AddPersistentManagers(scene, &refs);
  // Start order: course tables and goal ladder, items, the runner, the game manager, then the rest.
  // --- runner managers (OpponentData, ItemManager, PlayerManager) ---
  refs.gameManager = AddManager<record::GameManager>(scene, "GameManager");
  // --- runner managers (GoalManager, AdsBuffManager, GoldModeManager) ---
  refs.challengeManager = AddManager<events::ChallengeManager>(scene, "ChallengeManager");
  refs.dailyRewardManager = AddManager<events::DailyRewardManager>(scene, "DailyRewardManager");
  refs.audioManager = AddManager<ui::AudioManager>(scene, "AudioManager");
  refs.uiManager = AddManager<ui::UIManager>(scene, "UIManager");
  refs.optionManager = AddManager<ui::OptionManager>(scene, "OptionManager");
  // --- screen managers (PanelOnOffManager, MessageManager, CallIconManager) ---

  // Layout: the stage first (drawn below), then the HUD and panels over it.
  // --- layout builders ---
  BuildExitPanel(scene, refs);
  AddTestMarker(scene, *refs.gameManager);
}

void RegisterScenes(engine::Game& game) {
  // --- title scene ---
  game.RegisterScene("Main", 1, BuildMainScene);
}

}  // namespace scene
