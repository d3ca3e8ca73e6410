#pragma once
#include <string>

#include "engine/CurrentInstance.h"
#include "platform/AudioDevice.h"

namespace ui {

// The game scene's sound channels. Every sound goes through one play method, each tied
// to its channel: a new sound on a channel cuts off the one playing there, music follows
// the volume setting and every other channel obeys the effects switch.
class AudioManager : public engine::CurrentInstance<AudioManager> {
public:

  enum Channel {
    EfxSound, PlayerFootSound, OpponentFootSound, VehicleSoundSource, BGMSource,
    RewardSource, PanelSource, MessageSource, GachaEfxSource, AmbientSource, kChannelCount
  };

  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  void PlayEfx(const std::string& clip);
  void PlayerFootSoundEfx(const std::string& clip);
  void OpponentFootSoundEfx(const std::string& clip);
  void VehicleSoundEfx(const std::string& clip);
  void PlayMusic(const std::string& clip);
  void PlayRewardEfx(const std::string& clip);
  void PanelEfx(const std::string& clip);
  void PlayMessageEfx(const std::string& clip);
  void PlayGachaEfx(const std::string& clip);
  void PlayAmbient(const std::string& clip);
  void StopMusic();
  // The music channel's volume, heard at once (the options' slider).
  void SetMusicVolume(float volume);
  // Cuts every sound but the music (the effects switch turned off).
  void StopEffects();
  // Silences a looping channel (a vehicle's engine once its race is over).
  void Stop(Channel channel);

  // The clip name of entry i of an array clip ("FootSound[2]").
  static std::string Entry(const std::string& array, int i) { return array + "[" + std::to_string(i) + "]"; }

  // The vehicle channel's volume in a plain race against that opponent, from the race
  // distances; false for opponents whose sound does not follow the gap.
  static bool VehicleVolume(int opponentNum, double current, double opponent, double total, float& volume);

private:
  void PlayOn(Channel channel, const std::string& clip);
  platform::AudioDevice* device_ = nullptr;
};

}  // namespace ui
