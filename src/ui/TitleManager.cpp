/*
 * Runs the title scene from its first texts to the loading of the main scene. Start writes the
 * texts, loops the title music and gives that channel the stored volume; a tap then goes through
 * ScreenClick, which stops the music, changes the touch line and schedules InvokeStart. Without
 * saved data the language falls back to 1, and without a language table the texts are empty.
 */
#include "ui/TitleManager.h"

#include "engine/Game.h"
#include "platform/AudioDevice.h"
#include "record/DataCtrl.h"
#include "platform/Services.h"
#include "ui/LanguageManager.h"

namespace ui {

static std::string T(size_t n) { return LanguageManager::languageManager ? LanguageManager::languageManager->T(n) : ""; }

platform::AudioDevice* TitleManager::Audio() const { return platform::Services(*this).audio; }

void TitleManager::Start() {
  UpdateText();
  PlayMusic(TitleBGM);
  if (Audio() && record::DataCtrl::dataCtrl)
    Audio()->SetVolume(AudioMusic.channel, record::DataCtrl::dataCtrl->BGMVolume());
}

void TitleManager::UpdateText() {
  const int language = record::DataCtrl::dataCtrl ? record::DataCtrl::dataCtrl->Language() : 1;
  // Languages 0, 1 and 2 have a logo image; any other number leaves this null, and the title is
  // written as text instead.
  const std::string* logo = language == 0 ? &TitleText_KR : language == 1 ? &TitleText_EN
                          : language == 2 ? &TitleText_JP : nullptr;
  if (logo) {
    if (TitleText) TitleText->text = "";
    if (TitleTextImage) {
      TitleTextImage->SetActive(true);
      // The field holds a plain object, so the sprite is set only if it really is an image.
      if (auto* image = dynamic_cast<engine::Image*>(TitleTextImage)) image->sprite = *logo;
    }
  } else {
    if (TitleText) TitleText->text = T(223);
    if (TitleTextImage) TitleTextImage->SetActive(false);
  }
  if (TouchText) TouchText->text = T(224);
  if (VersionText) VersionText->text = "ver_" + platform::Services(*this).device->Version();
  if (WarningText) WarningText->text = T(226);
}

void TitleManager::ScreenClick() {
  // The start is under way once the line announces it; a table without words cannot
  // tell the two lines apart, so the pending start counts as well.
  if ((TouchText && TouchText->text == T(225)) || IsInvoking("InvokeStart")) return;
  PlayEfx(StartEfx);
  if (Audio()) Audio()->Stop(AudioMusic.channel);
  if (TouchText) TouchText->text = T(225);
  CancelInvoke("InvokeStart");
  Invoke("InvokeStart", kStartDelay, [this] { InvokeStart(); });
}

void TitleManager::InvokeStart() { scene->GetGame().LoadScene("Main"); }

void TitleManager::PlayMusic(const std::string& clip) {
  if (Audio()) Audio()->Play(AudioMusic.channel, clip, true);
}

void TitleManager::PlayEfx(const std::string& clip) {
  // Effects need the stored switch to be exactly 1 and stay silent without saved data; PlayMusic
  // does not look at the switch.
  if (!Audio() || !record::DataCtrl::dataCtrl || record::DataCtrl::dataCtrl->isEfx() != 1) return;
  Audio()->Play(AudioEfx.channel, clip, false);
}

}  // namespace ui
