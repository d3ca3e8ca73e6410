/*
 * Answers the events of the race caption's animation by playing sounds through the AudioManager
 * and finally hiding the caption. The opponent's number in the running plain race picks the clip,
 * and the handlers are static, so they look up both managers at each event.
 */
#include "ui/ChallengeTextAnimManager.h"

#include "events/ChallengeManager.h"
#include "ui/AudioManager.h"

namespace ui {

namespace {

// Null outside a plain race, which lets callers test the manager and the mode at once.
const events::ChallengeManager* PlainRace() {
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  return races && races->isChallenge ? races : nullptr;
}

}  // namespace

void ChallengeTextAnimManager::StartSound() {
  AudioManager* audio = AudioManager::instance;
  if (!audio) return;
  audio->PanelEfx("ChallengeStart");
  const events::ChallengeManager* race = PlainRace();
  // Numbers 20 to 29 map to entries 0 to 9, so opponent 23 plays VehicleSound[3].
  if (race && race->opponentNum >= 20 && race->opponentNum <= 29)
    audio->VehicleSoundEfx(AudioManager::Entry("VehicleSound", race->opponentNum - 20));
}

void ChallengeTextAnimManager::SpaceOpponenetSound() {
  AudioManager* audio = AudioManager::instance;
  const events::ChallengeManager* race = PlainRace();
  if (!audio || !race) return;
  // The same four numbers appear in AudioManager::VehicleVolume, which makes these loops follow
  // the gap; keep the two lists in step.
  switch (race->opponentNum) {
    case 40: audio->VehicleSoundEfx("VoyageSound"); break;
    case 44: audio->VehicleSoundEfx("PackerSound"); break;
    case 47: audio->VehicleSoundEfx("SunSound"); break;
    case 48: audio->VehicleSoundEfx("UFOSound"); break;
    default: break;
  }
}

void ChallengeTextAnimManager::StartTextOff() {
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  if (races && races->ChallengeTextObj) races->ChallengeTextObj->SetActive(false);
}

void ChallengeTextAnimManager::Bind(engine::Animator& caption) {
  caption.On("StartSound", &ChallengeTextAnimManager::StartSound);
  caption.On("SpaceOpponenetSound", &ChallengeTextAnimManager::SpaceOpponenetSound);
  caption.On("StartTextOff", &ChallengeTextAnimManager::StartTextOff);
}

}  // namespace ui
