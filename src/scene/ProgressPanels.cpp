/*
 * Fills progress panels with their contents and makes the upgrade and claim buttons repeat while
 * held, in two separate steps. The dispatcher picks a builder by panel number and skips it when
 * that panel's manager is absent. The wiring step reads the button arrays and panel pointers held
 * by the upgrade and achievement managers, so it must run after the panels are built, and it
 * stores the holds back in those managers.
 */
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

namespace {

// Every button of a panel's row array repeats its action while held.
template <size_t N, class Action, class KeepGoing>
void HoldEach(engine::Scene& scene, const std::array<engine::Image*, N>& buttons, engine::Object& panel,
              std::array<ui::HoldToRepeat*, N>& holds, Action action, KeepGoing keepGoing) {
  for (size_t n = 0; n < N; ++n) {
    auto* button = dynamic_cast<engine::Button*>(buttons[n]);
    // An empty slot, or an image that is not a button, fails the cast and leaves its hold entry
    // untouched.
    if (!button) continue;
    // Captured by value, so each stored callback keeps its own row: holding the third button calls
    // action(2).
    const int num = int(n);
    holds[n] = ui::AddHoldToRepeat(scene, *button, panel, [action, num] { action(num); },
                                   [keepGoing, num] { return keepGoing(num); });
  }
}

}  // namespace

void WireProgressHolds(engine::Scene& scene, MainRefs& refs) {
  if (progress::UpgradeManager* up = refs.upgradeManager; up && up->UpgradePanel)
    HoldEach(scene, up->BtnImage, *up->UpgradePanel, up->UpgradeHold, [up](int n) { up->UpgradeBtn(n); },
             [up](int n) { return up->UpdateUpgradeContinue(n); });
  if (progress::AchieveManager* ach = refs.achieveManager; ach && ach->AchievePanel)
    HoldEach(scene, ach->BtnImage, *ach->AchievePanel, ach->AchieveHold, [ach](int n) { ach->GetAchieveRewardBtn(n); },
             [ach](int n) { return ach->UpdateAchieveContinue(n); });
}

}  // namespace scene
