/*
 * Builds the main game scene in code and registers it with the game beside the title scene.
 * Managers come first, each a behaviour on its own child of one "Managers" object, and their
 * pointers are gathered in a MainRefs. The layout builders then receive that MainRefs, so a
 * manager must exist before the builder that wires it. Creation order doubles as start order and
 * builder order as drawing order, so the sequence of calls matters.
 */
#include "scene/MainScene.h"

#include "engine/Text.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/ChronarFun.h"
#include "events/DailyRewardManager.h"
#include "events/GoldModeManager.h"
#include "events/OpponentData.h"
#include "events/RandomRewardManager.h"
#include "progress/AchieveManager.h"
#include "progress/GachaManager.h"
#include "progress/ItemManager.h"
#include "progress/MyInfoManager.h"
#include "progress/ShopManager.h"
#include "progress/UpgradeManager.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "record/Services.h"
#include "run/GoalManager.h"
#include "run/OpponentManager.h"
#include "run/PlayerManager.h"
#include "scene/ExitPanel.h"
#include "scene/HudLayout.h"
#include "scene/OptionPanel.h"
#include "scene/ProgressPanels.h"
#include "scene/RandomRewardLayout.h"
#include "scene/RunnerStage.h"
#include "scene/TitleScene.h"
#include "ui/AudioManager.h"
#include "ui/CallIconManager.h"
#include "ui/Implementation.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace scene {

// The first call in a scene creates the shared "Managers" holder and later calls find it by name.
// Each behaviour sits on its own child object, and the returned pointer is what the caller stores
// in its refs.
template <class T>
static T* AddManager(engine::Scene& scene, const char* name) {
  engine::Object* holder = scene.World().Find("Managers");
  if (!holder) holder = scene.World().Add("Managers");
  return scene.AddBehaviour<T>(holder->Add(name));
}

// With null refs the two managers are still created, only not recorded, so a scene without a
// MainRefs can call this too.
void AddPersistentManagers(engine::Scene& scene, MainRefs* refs) {
  auto* data = AddManager<record::DataCtrl>(scene, "DataCtrl");
  auto* lang = AddManager<ui::LanguageManager>(scene, "LanguageManager");
  if (refs) {
    refs->dataCtrl = data;
    refs->languageManager = lang;
  }
}

// Both texts are handed to the game manager through its fields, so it must already exist when this
// runs.
static void AddTestMarker(engine::Scene& scene, record::GameManager& gm) {
  auto* marker = scene.Canvas().Add<engine::Text>("TestText");
  marker->text = "TEST";
  marker->fontSize = 30;
  marker->color = engine::Color::Hex(0xFF6B6B);
  marker->position = {540, 214};
  marker->size = {200, 40};
  // Test mode is read once, while the scene is built; a later change does not reach the marker
  // through this line.
  marker->SetActive(record::Services(scene.GetGame()).testMode);
  gm.TestText = marker;

  auto* gem = scene.Canvas().Add<engine::Text>("GemCheckText");
  gem->position = {540, 900};
  gem->size = {960, 300};
  gem->wrap = true;
  gem->outline = 3;
  // Starts hidden and without text; the game manager holds the pointer needed to fill and show it.
  gem->SetActive(false);
  gm.GemCheckText = gem;
}

void BuildMainScene(engine::Scene& scene) {
  // A local that ends with this function: whatever outlives the build must copy the pointers out
  // and not keep a reference to refs.
  MainRefs refs;
  AddPersistentManagers(scene, &refs);
  // Start order: course tables and goal ladder, items, the runner, the game manager, then the rest.
  refs.opponentData = AddManager<events::OpponentData>(scene, "OpponentData");
  refs.itemManager = AddManager<progress::ItemManager>(scene, "ItemManager");
  refs.playerManager = AddManager<run::PlayerManager>(scene, "PlayerManager");
  refs.gameManager = AddManager<record::GameManager>(scene, "GameManager");
  refs.goalManager = AddManager<run::GoalManager>(scene, "GoalManager");
  refs.adsBuffManager = AddManager<events::AdsBuffManager>(scene, "AdsBuffManager");
  refs.goldModeManager = AddManager<events::GoldModeManager>(scene, "GoldModeManager");
  refs.challengeManager = AddManager<events::ChallengeManager>(scene, "ChallengeManager");
  refs.opponentManager = AddManager<run::OpponentManager>(scene, "OpponentManager");
  refs.dailyRewardManager = AddManager<events::DailyRewardManager>(scene, "DailyRewardManager");
  refs.audioManager = AddManager<ui::AudioManager>(scene, "AudioManager");
  refs.uiManager = AddManager<ui::UIManager>(scene, "UIManager");
  refs.optionManager = AddManager<ui::OptionManager>(scene, "OptionManager");
  refs.panelOnOffManager = AddManager<ui::PanelOnOffManager>(scene, "PanelOnOffManager");
  refs.messageManager = AddManager<ui::MessageManager>(scene, "MessageManager");
  refs.callIconManager = AddManager<ui::CallIconManager>(scene, "CallIconManager");
  refs.gachaManager = AddManager<progress::GachaManager>(scene, "GachaManager");
  // Set before the layout builders run, so they can reach the scene through refs as well.
  refs.scene = &scene;
  refs.chronarFun = AddManager<events::ChronarFun>(scene, "ChronarFun");
  refs.randomRewardManager = AddManager<events::RandomRewardManager>(scene, "RandomRewardManager");
  refs.implementation = AddManager<ui::Implementation>(scene, "Implementation");
  refs.upgradeManager = AddManager<progress::UpgradeManager>(scene, "UpgradeManager");
  refs.shopManager = AddManager<progress::ShopManager>(scene, "ShopManager");
  refs.achieveManager = AddManager<progress::AchieveManager>(scene, "AchieveManager");
  refs.myInfoManager = AddManager<progress::MyInfoManager>(scene, "MyInfoManager");

  // Layout: the stage first (drawn below, with the tap area), then the HUD and panels over it.
  BuildRunnerStage(scene, refs);
  BuildRandomRewardStage(scene.Canvas(), refs);
  BuildHud(scene, refs);
  BuildOptionPanel(scene, refs);
  BuildExitPanel(scene, refs);
  WireProgressHolds(scene, refs);
  RaiseToTop(scene, "Message");  // messages answer the options and exit panels too
  // Comes after the raise, so the test texts are added to the canvas last. It dereferences the
  // game manager made above.
  AddTestMarker(scene, *refs.gameManager);
}

// The builders are passed as functions, so each has to be callable with just an engine::Scene&.
void RegisterScenes(engine::Game& game) {
  game.RegisterScene("Title", 0, BuildTitleScene);
  game.RegisterScene("Main", 1, BuildMainScene);
}

}  // namespace scene
