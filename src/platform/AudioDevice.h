#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Mono 16-bit PCM at the device rate, made by the sound synthesiser.
struct PcmClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;
};

// A fixed set of playback channels; each plays one clip at a time and a new
// clip on a channel cuts off the one playing there.
class AudioDevice {
public:
  virtual ~AudioDevice() = default;
  virtual int ChannelCount() const = 0;
  // Registers a clip once; later Play calls name it.
  virtual void AddClip(const PcmClip& clip) = 0;
  virtual bool HasClip(const std::string& name) const = 0;
  virtual void Play(int channel, const std::string& clip, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  // 0..1, clamped.
  virtual void SetVolume(int channel, float volume) = 0;
  virtual float Volume(int channel) const = 0;
  virtual bool IsPlaying(int channel) const = 0;
  // The clip last started on a channel ("" when none).
  virtual std::string CurrentClip(int channel) const = 0;
};

}  // namespace platform
