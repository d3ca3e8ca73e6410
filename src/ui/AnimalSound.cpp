/*
 * Hooks a figure's animator events up to one-shot sounds on the opponent footstep channel, from a
 * table of event and clip pairs plus one fixed entry of the FootSound array.
 */
#include "ui/AnimalSound.h"

#include <string>
#include <utility>

#include "ui/AudioManager.h"

namespace ui {

void AnimalSound::Bind(engine::Animator& figure) {
  static const std::pair<const char*, const char*> kSteps[] = {
      {"AnimalSound_Heavy", "AnimalFootHeavy"},   {"AnimalSound_Medium", "AnimalFootMedium"},
      {"AnimalSound_Small", "AnimalFootSmall"},   {"AnimalSound_Horse", "AnimalFootHorse"},
      {"AnimalSound_Pronhorn", "AnimalFootPronhorn"}, {"ZorvikSound", "ZorvikMoonWalk"},
  };
  for (const auto& [event, clip] : kSteps)
    figure.On(event, [clip = std::string(clip)] {
      // Looked up at each event, so a figure can be bound before the manager exists.
      if (AudioManager::instance) AudioManager::instance->OpponentFootSoundEfx(clip);
    });
  figure.On("DashSound", [] {
    if (AudioManager::instance) AudioManager::instance->OpponentFootSoundEfx(AudioManager::Entry("FootSound", 1));
  });
}

}  // namespace ui
