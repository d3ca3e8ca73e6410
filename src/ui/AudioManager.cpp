/*
 * Routes clip names to the channels of the platform audio device. Effects and ambience go through
 * PlayOn, which drops the request when the effects switch is off, while music has its own path
 * that ignores the switch and applies the stored volume. During a plain race Update also resets
 * the vehicle channel's volume each frame from the gap between runner and opponent. Without a
 * device, calls to play or stop do nothing.
 */
#include "ui/AudioManager.h"

#include <cmath>

#include "engine/Scene.h"
#include "events/ChallengeManager.h"
#include "record/DataCtrl.h"
#include "platform/Services.h"

namespace ui {

// Music, ambience and the engines of vehicle opponents (whose volume follows the race)
// loop; every other channel plays its clip once.
static bool Loops(AudioManager::Channel c) {
  // A looping clip runs until its channel is stopped or given another clip.
  return c == AudioManager::BGMSource || c == AudioManager::AmbientSource || c == AudioManager::VehicleSoundSource;
}

void AudioManager::Awake() {
  CurrentInstance::Awake();
  device_ = platform::Services(*this).audio;
}

void AudioManager::Start() {
  if (scene->BuildIndex() == 1) PlayMusic("MainBGM");
}

// Full volume when level, falling linearly to zero at a gap of half the race: with total 1000 and
// a gap of 250 it is 1 - 2 * 0.25 = 0.5. When the result is false, volume is left as the caller
// set it.
bool AudioManager::VehicleVolume(int n, double current, double opponent, double total, float& volume) {
  const bool follows = (n >= 20 && n <= 29) || n == 40 || n == 44 || n == 47 || n == 48;
  if (!follows) return false;
  // Opponent 23 is only heard fading once the runner has got ahead of it.
  if (n == 23 && !(current > opponent)) {
    volume = 1.0f;
    return true;
  }
  volume = 1.0f - 2.0f * float(std::fabs(opponent - current)) / float(total);
  return true;
}

void AudioManager::Update(float) {
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  if (!device_ || !races || !races->isChallenge) return;
  float volume = 1.0f;
  if (VehicleVolume(races->opponentNum, races->challengeCurrentDistance, races->challengeOpponentDistance,
                    races->challengeTotalDistance, volume))
    device_->SetVolume(VehicleSoundSource, volume);
}

void AudioManager::PlayOn(Channel channel, const std::string& clip) {
  if (!device_ || !record::DataCtrl::dataCtrl) return;
  // A sound refused here is dropped, not queued, so a loop requested while effects are off does
  // not start when they come back on.
  if (record::DataCtrl::dataCtrl->isEfx() != 1) return;
  device_->Play(channel, clip, Loops(channel));
}

void AudioManager::PlayEfx(const std::string& clip) { PlayOn(EfxSound, clip); }
void AudioManager::PlayerFootSoundEfx(const std::string& clip) { PlayOn(PlayerFootSound, clip); }
void AudioManager::OpponentFootSoundEfx(const std::string& clip) { PlayOn(OpponentFootSound, clip); }
void AudioManager::VehicleSoundEfx(const std::string& clip) { PlayOn(VehicleSoundSource, clip); }
void AudioManager::PlayRewardEfx(const std::string& clip) { PlayOn(RewardSource, clip); }
void AudioManager::PanelEfx(const std::string& clip) { PlayOn(PanelSource, clip); }
void AudioManager::PlayMessageEfx(const std::string& clip) { PlayOn(MessageSource, clip); }
void AudioManager::PlayGachaEfx(const std::string& clip) { PlayOn(GachaEfxSource, clip); }
void AudioManager::PlayAmbient(const std::string& clip) { PlayOn(AmbientSource, clip); }

void AudioManager::PlayMusic(const std::string& clip) {
  if (!device_ || !record::DataCtrl::dataCtrl) return;
  // Set before Play so the clip's first moments are already at the player's chosen level.
  device_->SetVolume(BGMSource, record::DataCtrl::dataCtrl->BGMVolume());
  device_->Play(BGMSource, clip, true);
}

void AudioManager::StopMusic() { Stop(BGMSource); }

void AudioManager::SetMusicVolume(float volume) {
  if (device_) device_->SetVolume(BGMSource, volume);
}

// Ambience and vehicle loops are cut as well and stay silent until something plays them again.
void AudioManager::StopEffects() {
  for (int c = 0; c < kChannelCount; ++c)
    if (c != BGMSource) Stop(Channel(c));
}

void AudioManager::Stop(Channel channel) {
  if (device_) device_->Stop(channel);
}

}  // namespace ui
