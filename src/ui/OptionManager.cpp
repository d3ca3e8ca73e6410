#include "ui/OptionManager.h"

#include "events/DailyRewardManager.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"

namespace ui {

OptionManager* OptionManager::instance = nullptr;

static void PanelSound() {
  if (AudioManager::instance) AudioManager::instance->PanelEfx("PanelOnEfx");
}

void OptionManager::Update(float) {
  if (ExitPanel && ExitPanel->ActiveSelf()) UpdateExitPanelText();
}

void OptionManager::OptionPanelOnOff() {
  // The options are not built yet: say no the way every refusal does.
  if (AudioManager::instance) AudioManager::instance->PanelEfx("BtnNo01Efx");
}

void OptionManager::ExitPanelBtn() {
  PanelSound();
  if (ExitPanel) ExitPanel->SetActive(true);
}

void OptionManager::CancleExit() {
  PanelSound();
  if (ExitPanel) ExitPanel->SetActive(false);
}

void OptionManager::ExitBtn() {
  PanelSound();
  if (events::DailyRewardManager::instance) events::DailyRewardManager::instance->SaveRecordTimeStamp();
}

void OptionManager::UpdateExitPanelText() {
  if (!LanguageManager::languageManager) return;
  const int entries[3] = {236, 237, 238};
  for (int i = 0; i < 3; ++i)
    if (ExitText[size_t(i)]) ExitText[size_t(i)]->text = LanguageManager::languageManager->T(size_t(entries[i]));
}

}  // namespace ui
