#include "scene/ProgressPanels.h"

#include "engine/Button.h"
#include "progress/AchieveManager.h"
#include "progress/UpgradeManager.h"
#include "ui/HoldToRepeat.h"
#include "ui/PanelOnOffManager.h"

namespace scene {

void BuildProgressPanel(engine::Object& panel, int number, MainRefs& refs) {
  using P = ui::PanelOnOffManager;
  switch (number) {
    case P::Statistics: if (refs.myInfoManager) BuildMyInfoPanel(panel, refs); break;
    case P::Upgrades: if (refs.upgradeManager) BuildUpgradePanel(panel, refs); break;
    case P::Shop: if (refs.shopManager) BuildShopPanel(panel, refs); break;
    case P::Achievements: if (refs.achieveManager) BuildAchievePanel(panel, refs); break;
    default: break;
  }
}

void WireProgressHolds(engine::Scene& scene, MainRefs& refs) {
  if (progress::UpgradeManager* up = refs.upgradeManager; up && up->UpgradePanel) {
    for (int n = 0; n < progress::UpgradeManager::kRowCount; ++n) {
      auto* button = dynamic_cast<engine::Button*>(up->BtnImage[size_t(n)]);
      if (!button) continue;
      up->UpgradeHold[size_t(n)] = ui::AddHoldToRepeat(
          scene, *button, *up->UpgradePanel, [up, n] { up->UpgradeBtn(n); },
          [up, n] { return up->UpdateUpgradeContinue(n); });
    }
  }
  if (progress::AchieveManager* ach = refs.achieveManager; ach && ach->AchievePanel) {
    for (int n = 0; n < progress::AchieveManager::kLineCount; ++n) {
      auto* button = dynamic_cast<engine::Button*>(ach->BtnImage[size_t(n)]);
      if (!button) continue;
      ach->AchieveHold[size_t(n)] = ui::AddHoldToRepeat(
          scene, *button, *ach->AchievePanel, [ach, n] { ach->GetAchieveRewardBtn(n); },
          [ach, n] { return ach->UpdateAchieveContinue(n); });
    }
  }
}

}  // namespace scene
