#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

struct Mix_Chunk;

namespace platform {

// Ten mixer channels on the default audio output (SDL2_mixer, 44100 Hz).
// Opening happens in the constructor and never throws: when no output can be
// opened, IsOpen() is false and OpenError() says why, for the caller to report
// and switch to the null device; until then every call is a quiet no-op apart
// from the kept clip and volume. For tests, SDL's "disk" driver (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE=path) writes the mixed output to a file. One instance at a
// time: the mixer is process-wide.
class SdlAudioDevice final : public AudioDevice {
public:
  static constexpr int kChannels = 10;

  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool IsOpen() const { return open_; }
  const std::string& OpenError() const { return error_; }

  int ChannelCount() const override { return kChannels; }
  // A clip added twice keeps the newer sound.
  void AddClip(const PcmClip& clip) override;
  bool HasClip(const std::string& name) const override;
  // An unknown clip or channel is reported once and leaves the channel as it was.
  void Play(int channel, const std::string& clip, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  float Volume(int channel) const override;
  bool IsPlaying(int channel) const override;
  std::string CurrentClip(int channel) const override;

private:
  struct Channel {
    std::string clip;
    float volume = 1.0f;
  };

  bool Open();
  bool Valid(int channel, const char* call) const;

  bool open_ = false;
  bool audioStarted_ = false;
  std::string error_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<Channel> channels_;
};

}  // namespace platform
