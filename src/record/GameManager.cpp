#include "record/GameManager.h"

#include <algorithm>

#include "engine/Game.h"
#include "events/DailyRewardManager.h"
#include "record/DataCtrl.h"
#include "platform/Services.h"
#include "ui/LanguageManager.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"
#include "record/SaturatingInt.h"

namespace record {

void GameManager::Start() {
  isTest = TestText && TestText->ActiveInHierarchy();
  if (ui::LanguageManager::languageManager) ui::LanguageManager::languageManager->UpdateText();
  lvExp.assign(size_t(kDefaultMaxLevel), 0.0);
  GemCheck();
  LvExpSetting();
  if (ui::UIManager::instance) ui::UIManager::instance->SliderSetting();
  Every(1.0f, [] {
    if (DataCtrl::dataCtrl) DataCtrl::dataCtrl->set_playTime(AddClamped(DataCtrl::dataCtrl->playTime(), 1));
  });
}

void GameManager::LvExpSetting() {
  if (lvExp.size() < 2) return;
  lvExp[0] = 0.0;
  lvExp[1] = 50.0;
  for (size_t l = 2; l < lvExp.size(); ++l) lvExp[l] = 2.0 * lvExp[l - 1];
}

double GameManager::LvExpAt(int lv) const {
  if (lvExp.empty()) return 0.0;
  return lvExp[size_t(std::clamp(lv, 0, int(lvExp.size()) - 1))];
}

void GameManager::Update(float) {
  if (isTest) TestKeys();
  BackKey();
}

void GameManager::BackKey() {
  if (!scene->GetGame().input.GetKeyDown("Escape")) return;
  ui::OptionManager* options = ui::OptionManager::instance;
  if (options && options->ExitPanel && options->ExitPanel->ActiveSelf()) {
    if (events::DailyRewardManager::instance) events::DailyRewardManager::instance->SaveRecordTimeStamp();
    else scene->GetGame().Quit();
    return;
  }
  if (ui::PanelOnOffManager::instance) ui::PanelOnOffManager::instance->AllPanelOff();
  if (options && options->ExitPanel) options->ExitPanel->SetActive(true);
}

void GameManager::ResetGame() {
  platform::Services(*this).store->DeleteAll();
  if (ui::UIManager::instance) ui::UIManager::instance->SliderSetting();
}

bool GameManager::GemCheck() {
  // Play alone never makes the balance negative (every spend checks first), so a
  // negative balance means the record was tampered with: stop the clock and say why.
  if (!DataCtrl::dataCtrl || DataCtrl::dataCtrl->gem() >= 0) return !gemCheckFailed_;
  gemCheckFailed_ = true;
  scene->GetGame().timeScale = 0.0f;
  if (GemCheckText) {
    GemCheckText->text = "The gem balance in this save is below zero, which play never does.\n"
                         "The game is paused. Restore the save or reset the game to go on.";
    GemCheckText->SetActive(true);
  }
  return false;
}

}  // namespace record
