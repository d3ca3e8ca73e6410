/*
 * Opens one full panel at a time over a shared backdrop by closing everything and then showing the
 * panel asked for, unless it was the one already open. Requests go through PanelOnOff, which
 * refuses them during a race; OpenPanel then writes the titles and asks the manager behind that
 * panel to redraw its content. Start has to run before the first request, because it takes the
 * button sprites from UIManager and puts the list in its closed state.
 */
#include "ui/PanelOnOffManager.h"

#include "events/ChallengeManager.h"
#include "events/OpponentData.h"
#include "progress/ItemManager.h"
#include "progress/UpgradeManager.h"
#include "run/GoalManager.h"
#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/UIManager.h"

namespace ui {

PanelOnOffManager* PanelOnOffManager::instance = nullptr;

static void SetShown(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void PanelOnOffManager::Start() {
  if (UIManager::instance) {
    WhiteImage = UIManager::instance->BtnWhite;
    SelectImage = UIManager::instance->BtnYellow;
  }
  // Mutes the closing pass on the next line: AllPanelOff skips its sound once while this flag is
  // set and clears it, so later calls are heard.
  isStart = true;
  AllPanelOff();
  UpdateTitles();
}

bool PanelOnOffManager::AnyRace() {
  return events::ChallengeManager::instance && events::ChallengeManager::instance->AnyRace();
}

bool PanelOnOffManager::IsShown(int num) const {
  return num >= 0 && num < int(Panel.size()) && Panel[size_t(num)] && Panel[size_t(num)]->ActiveSelf();
}

void PanelOnOffManager::AllPanelOff() {
  SetShown(PanelImage, false);
  SetShown(Xbtn, false);
  for (engine::Object* p : Panel) SetShown(p, false);
  for (engine::Object* p : ItemPanel) SetShown(p, false);
  for (engine::Image* b : BottomBtn)
    if (b) ApplyLook(*b, WhiteImage);
  if (isStart) {
    isStart = false;
  } else if (AudioManager::instance) {
    AudioManager::instance->PanelEfx("PanelOnEfx");
  }
}

void PanelOnOffManager::PanelOnOff(int num) {
  if (AnyRace()) {
    if (MessageManager::instance) MessageManager::instance->MessageOn(15);
    return;
  }
  // Read before AllPanelOff, which hides the panel and would make the answer false. With panel 5
  // open, PanelOnOff(5) finds true here, closes the list and stops.
  const bool wasShown = IsShown(num);
  AllPanelOff();
  if (wasShown) return;
  // A number without a panel (a miswired button) closes the list and opens nothing.
  if (num < 0 || num >= int(Panel.size()) || !Panel[size_t(num)]) return;
  SetShown(PanelImage, true);
  SetShown(Xbtn, true);
  SetShown(Panel[size_t(num)], true);
  // The bar may hold fewer buttons than there are panels; a panel beyond it opens with no button
  // highlighted.
  if (num < int(BottomBtn.size()) && BottomBtn[size_t(num)]) ApplyLook(*BottomBtn[size_t(num)], SelectImage);
  OpenPanel(num);
}

// What each panel does as it opens. The upgrade, item, relic and challenge panels add their
// own redraws here when their panels are built.
void PanelOnOffManager::OpenPanel(int num) {
  UpdateTitles();
  progress::ItemManager* items = progress::ItemManager::instance;
  switch (num) {
    case Statistics:
      if (items) items->ItemSumGet(3);
      break;
    case Upgrades:
      if (progress::UpgradeManager::instance) progress::UpgradeManager::instance->UpdateUpgradeCost();
      break;
    case PlainChallenges:
      if (events::OpponentData::instance) events::OpponentData::instance->UpdateChallengePanel();
      break;
    case DistanceChallenges:
      if (events::OpponentData::instance) events::OpponentData::instance->UpdateDistanceChallengePanel();
      break;
    case WaterChallenges:
      if (events::OpponentData::instance) events::OpponentData::instance->UpdateWaterChallengePanel();
      break;
    case RunningMachine:
      if (run::GoalManager::instance) run::GoalManager::instance->UpdateRunningMachinePanel();
      break;
    case ItemsAndRelics:
      if (items) items->PanelOpened();
      break;
    default:
      break;
  }
}

void PanelOnOffManager::ShopPanelOpen() {
  // PanelOnOff toggles, so without the first test a call with the shop already open would close
  // it. The race test makes this entry do nothing during a race, where PanelOnOff would show
  // message 15.
  if (!IsShown(Shop) && !AnyRace()) PanelOnOff(Shop);
}

// The language can only change while the list is closed, so titles written as a panel
// opens are always in the current language.
void PanelOnOffManager::UpdateTitles() {
  if (!LanguageManager::languageManager) return;
  for (const Title& t : PanelTitle)
    if (t.text) t.text->text = LanguageManager::languageManager->T(t.entry);
}

}  // namespace ui
