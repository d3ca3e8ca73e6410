#include "ui/ChallengeTextAnimManager.h"

#include "events/ChallengeManager.h"
#include "ui/AudioManager.h"

namespace ui {

void ChallengeTextAnimManager::Attach(engine::Animator& caption) {
  caption.On("StartSound", [this] { StartSound(); });
  caption.On("SpaceOpponenetSound", [this] { SpaceOpponenetSound(); });
  caption.On("StartTextOff", [this] { StartTextOff(); });
}

void ChallengeTextAnimManager::StartSound() {
  AudioManager* audio = AudioManager::instance;
  if (!audio) return;
  audio->PanelEfx("ChallengeStart");
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  if (races && races->isChallenge && races->opponentNum >= 20 && races->opponentNum <= 29)
    audio->VehicleSoundEfx(AudioManager::Entry("VehicleSound", races->opponentNum - 20));
}

void ChallengeTextAnimManager::SpaceOpponenetSound() {
  AudioManager* audio = AudioManager::instance;
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  if (!audio || !races || !races->isChallenge) return;
  switch (races->opponentNum) {
    case 40: audio->VehicleSoundEfx("VoyageSound"); break;
    case 44: audio->VehicleSoundEfx("PackerSound"); break;
    case 47: audio->VehicleSoundEfx("SunSound"); break;
    case 48: audio->VehicleSoundEfx("UFOSound"); break;
    default: break;
  }
}

void ChallengeTextAnimManager::StartTextOff() {
  if (events::ChallengeManager::instance) events::ChallengeManager::instance->StartTextOff();
}

}  // namespace ui
