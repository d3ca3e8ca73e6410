#include "platform/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int kChunkSamples = 1024;

// Appends the lowest byte first, as WAV requires whatever the machine's byte order. 44100 is
// 0xAC44, so four bytes come out as 44 AC 00 00.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// A mono 16-bit WAV image of the clip: the mixer converts it to whatever
// format the output really opened with, which raw samples would not get.
std::vector<uint8_t> WavImage(const PcmClip& clip) {
  const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  const uint32_t rate = uint32_t(clip.sampleRate > 0 ? clip.sampleRate : kRate);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  const char* riff = "RIFF";
  out.insert(out.end(), riff, riff + 4);
  // The RIFF size leaves out the first 8 bytes of the 44-byte header. For 1000 samples dataBytes
  // is 2000, this field is 2036 and the whole image is 2044 bytes.
  PutLe(out, 36 + dataBytes, 4);
  const char* fmt = "WAVEfmt ";
  out.insert(out.end(), fmt, fmt + 8);
  PutLe(out, 16, 4);        // format block size
  PutLe(out, 1, 2);         // PCM
  PutLe(out, 1, 2);         // mono
  PutLe(out, rate, 4);
  PutLe(out, rate * 2, 4);  // bytes per second
  PutLe(out, 2, 2);         // bytes per frame
  PutLe(out, 16, 2);        // bits per sample
  const char* data = "data";
  out.insert(out.end(), data, data + 4);
  PutLe(out, dataBytes, 4);
  for (int16_t s : clip.samples) PutLe(out, uint16_t(s), 2);
  return out;
}

float ClampVolume(float v) {
  // NaN fails both comparisons below and would pass through to the rounding in SetVolume.
  if (std::isnan(v)) return 0.0f;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

// Open runs in the body because it writes error_ and audioStarted_, which are declared after open_
// and would not be initialized yet in its initializer.
SdlAudioDevice::SdlAudioDevice() : channels_(kChannels) { open_ = Open(); }

bool SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = std::string("cannot start SDL audio: ") + SDL_GetError();
    return false;
  }
  // Set before the mixer is tried, so the destructor shuts SDL audio down even when a later step
  // fails.
  audioStarted_ = true;
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, kChunkSamples) != 0) {
    error_ = std::string("cannot open the audio output: ") + Mix_GetError();
    return false;
  }
  if (Mix_AllocateChannels(kChannels) != kChannels) {
    error_ = "the mixer did not give " + std::to_string(kChannels) + " channels";
    // The destructor closes the mixer only if open_ is true, which it will not be after this
    // failure.
    Mix_CloseAudio();
    return false;
  }
  return true;
}

SdlAudioDevice::~SdlAudioDevice() {
  worker_.reset();  // the worker adds to chunks_, so it goes first
  if (open_) {
    // Stops all channels (-1) so that no chunk is still being played when it is freed.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// Building the chunk needs no lock: the mixer only reads the format it opened with.
Mix_Chunk* MakeChunk(const PcmClip& clip) {
  const std::vector<uint8_t> wav = WavImage(clip);
  // The last argument makes the mixer free the SDL_RWops itself. The chunk holds its own converted
  // audio, so wav may go when this function returns.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  if (!chunk) LogWarning("audio: cannot load clip \"" + clip.name + "\": " + Mix_GetError());
  return chunk;
}

}  // namespace

void SdlAudioDevice::AddClip(const PcmClip& clip) {
  if (!open_) return;
  // Made before the lock is taken, so the game's thread never waits on mutex_ for a conversion.
  Mix_Chunk* chunk = MakeChunk(clip);
  std::lock_guard<std::mutex> lock(mutex_);
  Adopt(clip.name, chunk);
}

void SdlAudioDevice::Adopt(const std::string& name, Mix_Chunk* chunk) {
  coming_.erase(name);
  for (int ch = 0; ch < kChannels; ++ch) {
    Channel& c = channels_[size_t(ch)];
    if (!c.waiting || c.clip != name) continue;
    c.waiting = false;
    if (chunk) Start(ch, chunk, name, true);
  }
  if (!chunk) return;
  auto it = chunks_.find(name);
  if (it == chunks_.end()) {
    chunks_.emplace(name, chunk);
  } else {
    Free(it->second);
    it->second = chunk;
  }
  FreeUnused();  // a loop made for a channel that let go of it meanwhile (the worker trims after it)
}

void SdlAudioDevice::Free(Mix_Chunk* chunk) {
  // A channel still holding the sound must let go of it first: the mixer's thread
  // reads a chunk for as long as its channel plays it.
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
  Mix_FreeChunk(chunk);
}

bool SdlAudioDevice::InUse(Mix_Chunk* chunk) const {
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) return true;
  return false;
}

bool SdlAudioDevice::FreeUnused() {
  bool freed = false;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    const bool release = onDemand_.count(it->first) && !unplayed_.count(it->first) && !InUse(it->second);
    if (!release) {
      ++it;
      continue;
    }
    Free(it->second);
    it = chunks_.erase(it);
    freed = true;
  }
  return freed;
}

void SdlAudioDevice::AddClipsLater(std::vector<std::string> madeNow, ClipWorker::Render render,
                                   std::vector<std::string> madeWhenLooped) {
  if (!open_) return;
  WaitForClips();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    coming_.insert(madeNow.begin(), madeNow.end());
    onDemand_.insert(madeWhenLooped.begin(), madeWhenLooped.end());
    for (const std::string& name : madeWhenLooped)
      if (std::find(madeNow.begin(), madeNow.end(), name) != madeNow.end()) unplayed_.insert(name);
  }
  worker_ =
      std::make_unique<ClipWorker>(std::move(madeNow), std::move(render), [this](PcmClip&& clip) { AddClip(clip); });
}

void SdlAudioDevice::WaitForClips() {
  if (worker_) worker_->Wait();
}

bool SdlAudioDevice::HasClip(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return chunks_.count(name) != 0;
}

bool SdlAudioDevice::Valid(int channel, const char* call) const {
  if (channel >= 0 && channel < kChannels) return true;
  // The key holds the call's name but not the channel, so different bad channels share one warning
  // per call.
  LogWarningOnce(std::string("audio-channel-") + call,
                 std::string("audio: ") + call + " on channel " + std::to_string(channel) + ", which does not exist");
  return false;
}

void SdlAudioDevice::Start(int channel, Mix_Chunk* chunk, const std::string& clip, bool loop) {
  // The mixer takes -1 as repeat without end and 0 as play once.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
    LogWarningOnce("audio-play-" + clip, "audio: cannot play \"" + clip + "\": " + Mix_GetError());
}

void SdlAudioDevice::Play(int channel, const std::string& clip, bool loop) {
  if (!Valid(channel, "Play")) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Channel& c = channels_[size_t(channel)];
  if (!open_) {
    c.clip = clip;  // silent, but the game still sees what it asked for
    return;
  }
  auto it = chunks_.find(clip);
  const bool in = it != chunks_.end();
  if (!in && coming_.count(clip) == 0 && onDemand_.count(clip) == 0) {
    LogWarningOnce("audio-clip-" + clip, "audio: no clip named \"" + clip + "\"");
    return;
  }
  Mix_HaltChannel(channel);  // a new sound on a channel cuts off the one before
  c.clip = clip;
  c.waiting = !in && loop;
  unplayed_.erase(clip);
  if (in) Start(channel, it->second, clip, loop);
  else if (c.waiting && coming_.insert(clip).second) worker_->Add(clip);
  LetGo();  // the sound cut off may have been the last use of its clip
}

void SdlAudioDevice::LetGo() {
  if (FreeUnused() && worker_) worker_->Trim();
}

void SdlAudioDevice::Stop(int channel) {
  if (!Valid(channel, "Stop")) return;
  std::lock_guard<std::mutex> lock(mutex_);
  channels_[size_t(channel)].waiting = false;
  if (!open_) return;
  Mix_HaltChannel(channel);
  LetGo();
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
  if (!Valid(channel, "SetVolume")) return;
  const float v = ClampVolume(volume);
  std::lock_guard<std::mutex> lock(mutex_);
  channels_[size_t(channel)].volume = v;
  // Scales 0 to 1 onto the mixer's whole steps: with a maximum of 128, a volume of 0.5 becomes 64.
  if (open_) Mix_Volume(channel, int(std::lround(v * MIX_MAX_VOLUME)));
}

float SdlAudioDevice::Volume(int channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return channel >= 0 && channel < kChannels ? channels_[size_t(channel)].volume : 0.0f;
}

bool SdlAudioDevice::IsPlaying(int channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A loop still waiting for its clip counts as not playing. open_ is tested first so the mixer is
  // not asked when it never opened.
  return open_ && channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

std::string SdlAudioDevice::CurrentClip(int channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return channel >= 0 && channel < kChannels ? channels_[size_t(channel)].clip : std::string{};
}

}  // namespace platform
