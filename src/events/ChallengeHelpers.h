#pragma once
// Small helpers the race code shares between its files.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Text.h"
#include "events/GoldModeManager.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"

namespace events::race_detail {

inline const std::string& T(size_t n) {
  static const std::string empty;
  return ui::LanguageManager::languageManager ? ui::LanguageManager::languageManager->T(n) : empty;
}

inline void SetShown(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

inline void SetText(engine::Text* t, const std::string& value) {
  if (t) t->text = value;
}

inline void Message(int number) {
  if (ui::MessageManager::instance) ui::MessageManager::instance->MessageOn(number);
}

inline ui::AudioManager* Audio() { return ui::AudioManager::instance; }

inline void PlayMusic(const char* clip) {
  if (!Audio()) return;
  Audio()->StopMusic();
  Audio()->PlayMusic(clip);
}

inline bool IsGoldMode() { return GoldModeManager::instance && GoldModeManager::instance->isGoldMode; }

// A course table entry, the index brought into the table (a hand-edited level or a
// miswired button never reads past it).
inline double Entry(const std::vector<double>& table, int index) {
  if (table.empty()) return 0.0;
  return table[size_t(std::clamp(index, 0, int(table.size()) - 1))];
}

}  // namespace events::race_detail
