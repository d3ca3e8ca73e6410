#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

// The device of headless runs and tests: it makes no sound and, where a test
// asks for it, writes down every channel call (a headless game keeps no log,
// which would grow for as long as it runs). Channels keep their clip, volume and loop flag as a real
// device would. A clip counts as playing from its Play until it is stopped or
// replaced; a clip that does not loop also stops once its length has passed on
// the device's clock, which only Advance moves (so without Advance it plays
// until stopped or replaced). Play accepts a clip that was never added, since
// headless runs may skip the synthesis; such a clip has no known length.
class NullAudioDevice final : public AudioDevice {
public:
  static constexpr int kChannels = 10;

  enum class Call { Play, Stop, SetVolume };
  // One channel call. Play records the channel's volume at that moment;
  // SetVolume the clamped volume and the channel's clip. Calls naming a
  // channel that does not exist are recorded too but change nothing.
  struct LogEntry {
    Call call = Call::Play;
    int channel = 0;
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
  };

  enum class Logging { Off, On };
  explicit NullAudioDevice(int channels = kChannels, Logging logging = Logging::On);

  int ChannelCount() const override { return int(channels_.size()); }
  void AddClip(const PcmClip& clip) override;
  bool HasClip(const std::string& name) const override;
  void Play(int channel, const std::string& clip, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  float Volume(int channel) const override;
  bool IsPlaying(int channel) const override;
  std::string CurrentClip(int channel) const override;

  bool IsLooping(int channel) const;
  // Moves the device's clock; negative amounts are ignored.
  void Advance(double seconds);
  const std::vector<LogEntry>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

private:
  struct Channel {
    std::string clip;
    bool loop = false;
    bool playing = false;
    float volume = 1.0f;
    double endsAt = 0.0;  // clock time a non-looping clip of known length runs out
    bool knownLength = false;
  };

  void Note(const LogEntry& entry);
  const Channel* Find(int channel) const;
  Channel* Find(int channel);

  std::vector<Channel> channels_;
  std::map<std::string, double> lengths_;  // seconds
  double clock_ = 0.0;
  bool logging_ = true;
  std::vector<LogEntry> log_;
};

}  // namespace platform
