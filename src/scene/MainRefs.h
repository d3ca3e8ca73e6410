#pragma once

namespace record { class DataCtrl; class GameManager; }
namespace run { class PlayerManager; class GoalManager; class OpponentManager; }
namespace progress { class ItemManager; class GachaManager; class UpgradeManager; class ShopManager; class AchieveManager; class MyInfoManager; }
namespace events { class OpponentData; class AdsBuffManager; class GoldModeManager; class ChallengeManager; class DailyRewardManager; }
namespace engine { class Scene; }
namespace events { class ChronarFun; class RandomRewardManager; }
namespace ui { class Implementation; }
namespace ui { class UIManager; class LanguageManager; class AudioManager; class PanelOnOffManager; class MessageManager; class CallIconManager; class OptionManager; }

namespace scene {

// The managers of the Main scene, created in their start order by BuildMainScene before
// the layout builders wire their scene objects. A builder may leave a pointer null
// only for a manager whose feature does not exist yet.
struct MainRefs {
  record::DataCtrl* dataCtrl = nullptr;
  ui::LanguageManager* languageManager = nullptr;
  events::OpponentData* opponentData = nullptr;
  progress::ItemManager* itemManager = nullptr;
  run::PlayerManager* playerManager = nullptr;
  record::GameManager* gameManager = nullptr;
  run::GoalManager* goalManager = nullptr;
  events::AdsBuffManager* adsBuffManager = nullptr;
  events::GoldModeManager* goldModeManager = nullptr;
  events::ChallengeManager* challengeManager = nullptr;
  events::DailyRewardManager* dailyRewardManager = nullptr;
  ui::UIManager* uiManager = nullptr;
  ui::AudioManager* audioManager = nullptr;
  ui::PanelOnOffManager* panelOnOffManager = nullptr;
  ui::MessageManager* messageManager = nullptr;
  ui::CallIconManager* callIconManager = nullptr;
  ui::OptionManager* optionManager = nullptr;
  progress::GachaManager* gachaManager = nullptr;
  // The scene being built, for builders that attach behaviours to their objects.
  engine::Scene* scene = nullptr;
  events::ChronarFun* chronarFun = nullptr;
  events::RandomRewardManager* randomRewardManager = nullptr;
  ui::Implementation* implementation = nullptr;
  progress::UpgradeManager* upgradeManager = nullptr;
  progress::ShopManager* shopManager = nullptr;
  progress::AchieveManager* achieveManager = nullptr;
  progress::MyInfoManager* myInfoManager = nullptr;
  run::OpponentManager* opponentManager = nullptr;
};

}  // namespace scene
