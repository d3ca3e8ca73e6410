#pragma once
// What the collection's managers tell the player: numbered messages, effect sounds, texts.
#include <string>

#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"

namespace progress::talk {

inline void Message(int number) {
  if (ui::MessageManager::instance) ui::MessageManager::instance->MessageOn(number);
}
inline void Efx(const std::string& clip) {
  if (ui::AudioManager::instance) ui::AudioManager::instance->PlayEfx(clip);
}
inline void PanelSound() {
  if (ui::AudioManager::instance) ui::AudioManager::instance->PanelEfx("PanelOnEfx");
}
inline void Refuse() { Efx("BtnNo01Efx"); }
inline std::string T(size_t n) {
  return ui::LanguageManager::languageManager ? ui::LanguageManager::languageManager->T(n) : std::string();
}

// A button's look with its caption in the colour that reads on it (dark on the light looks).
inline void Look(engine::Image* button, engine::Text* caption, const std::string& look) {
  if (button) ui::ApplyLook(*button, look);
  if (caption)
    caption->color = look == "BtnYellow" || look == "BtnWhite" ? engine::Color::Hex(0x1C2536) : engine::Color::Hex(0xFFFFFF);
}


}  // namespace progress::talk
