/*
 * Simulates an audio device by keeping state per channel and comparing a manual clock with each
 * clip's end time. AddClip stores a length, Play turns it into an end time, and IsPlaying checks
 * that against the clock moved by Advance. Calls that change a channel are noted before they take
 * effect, and a channel number out of range finds no channel and changes nothing.
 */
#include "platform/NullAudioDevice.h"

#include <cmath>

namespace platform {

namespace {

float ClampVolume(float v) {
  // NaN fails both comparisons below and would otherwise pass through unclamped.
  if (std::isnan(v)) return 0.0f;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

NullAudioDevice::NullAudioDevice(int channels, Logging logging)
    : channels_(size_t(channels > 0 ? channels : 0)), logging_(logging == Logging::On) {}

void NullAudioDevice::Note(const LogEntry& entry) {
  if (logging_) log_.push_back(entry);
}

void NullAudioDevice::AddClip(const PcmClip& clip) {
  // A missing or negative rate falls back to 44100, which also avoids a division by zero; 22050
  // samples at that rate last 0.5 seconds.
  const double rate = clip.sampleRate > 0 ? clip.sampleRate : 44100;
  lengths_[clip.name] = double(clip.samples.size()) / rate;
}

bool NullAudioDevice::HasClip(const std::string& name) const { return lengths_.count(name) != 0; }

void NullAudioDevice::Play(int channel, const std::string& clip, bool loop) {
  Channel* ch = Find(channel);
  Note({Call::Play, channel, clip, loop, ch ? ch->volume : 0.0f});
  if (!ch) return;
  ch->clip = clip;
  ch->loop = loop;
  ch->playing = true;
  // The length is looked up once, here, so adding the clip later does not give a running channel
  // an end time.
  auto it = lengths_.find(clip);
  ch->knownLength = it != lengths_.end();
  ch->endsAt = clock_ + (ch->knownLength ? it->second : 0.0);
}

void NullAudioDevice::Stop(int channel) {
  Channel* ch = Find(channel);
  Note({Call::Stop, channel, ch ? ch->clip : std::string{}, false, ch ? ch->volume : 0.0f});
  // Clip and loop flag stay, so CurrentClip and IsLooping still answer for a stopped channel.
  if (ch) ch->playing = false;
}

void NullAudioDevice::SetVolume(int channel, float volume) {
  Channel* ch = Find(channel);
  const float v = ClampVolume(volume);
  Note({Call::SetVolume, channel, ch ? ch->clip : std::string{}, ch && ch->loop, v});
  if (ch) ch->volume = v;
}

float NullAudioDevice::Volume(int channel) const {
  const Channel* ch = Find(channel);
  return ch ? ch->volume : 0.0f;
}

bool NullAudioDevice::IsPlaying(int channel) const {
  const Channel* ch = Find(channel);
  if (!ch || !ch->playing) return false;
  // The end time itself counts as over: a 0.5 second clip started at clock 2.0 plays up to, but
  // not at, 2.5.
  return ch->loop || !ch->knownLength || clock_ < ch->endsAt;
}

std::string NullAudioDevice::CurrentClip(int channel) const {
  const Channel* ch = Find(channel);
  return ch ? ch->clip : std::string{};
}

bool NullAudioDevice::IsLooping(int channel) const {
  const Channel* ch = Find(channel);
  return ch && ch->loop;
}

void NullAudioDevice::Advance(double seconds) {
  if (seconds > 0) clock_ += seconds;
}

const NullAudioDevice::Channel* NullAudioDevice::Find(int channel) const {
  return channel >= 0 && channel < int(channels_.size()) ? &channels_[size_t(channel)] : nullptr;
}

NullAudioDevice::Channel* NullAudioDevice::Find(int channel) {
  return channel >= 0 && channel < int(channels_.size()) ? &channels_[size_t(channel)] : nullptr;
}

}  // namespace platform
