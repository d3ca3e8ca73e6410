#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/ClipWorker.h"

struct Mix_Chunk;

namespace platform {

// Ten mixer channels on the default audio output (SDL2_mixer, 44100 Hz).
// Opening happens in the constructor and never throws: when no output can be
// opened, IsOpen() is false and OpenError() says why, for the caller to report
// and switch to the null device; until then every call is a quiet no-op apart
// from the kept clip and volume. For tests, SDL's "disk" driver (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE=path) writes the mixed output to a file. One instance at a
// time: the mixer is process-wide.
//
// Clips can also be made after the device opens, on a worker thread, so the game's
// first frame does not wait for them, and long loops can be made only while they are
// used (AddClipsLater). Every call is safe from the game's thread while the worker adds
// clips; the mixer's own thread only reads chunks that are in place, and a chunk is
// freed only after every channel holding it has been halted.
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
  // Makes the clips of madeNow on one worker thread, in this order, adding each as it is
  // done. Until a clip is in, a loop played on a channel waits there and starts as soon
  // as the clip arrives (unless the channel is stopped or given another clip first); a
  // single shot is skipped, since it would only sound late. The clips of madeWhenLooped
  // are made on the same thread the first time a channel is asked to loop one, and freed
  // again once no channel plays or waits for it, to be made anew when next looped; one
  // that is in both lists is made now and kept until it is first played. Nothing is made
  // when the output is not open.
  void AddClipsLater(std::vector<std::string> madeNow, ClipWorker::Render render,
                     std::vector<std::string> madeWhenLooped = {});
  // Returns once every clip handed to the worker so far is in.
  void WaitForClips();
  // True once the clip is in and can sound.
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
    bool waiting = false;  // a loop asked for before its clip was in
  };

  bool Open();
  bool Valid(int channel, const char* call) const;
  // Called with mutex_ held.
  void Adopt(const std::string& name, Mix_Chunk* chunk);
  void Start(int channel, Mix_Chunk* chunk, const std::string& clip, bool loop);
  void Free(Mix_Chunk* chunk);
  bool InUse(Mix_Chunk* chunk) const;
  // Frees every clip made when looped that no channel needs any more; true if it freed any.
  bool FreeUnused();
  // After a channel let go of its sound, on the game's thread (which alone touches worker_).
  void LetGo();

  bool open_ = false;
  bool audioStarted_ = false;
  std::string error_;
  mutable std::mutex mutex_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> coming_;    // handed to the worker and not yet in
  std::set<std::string> onDemand_;  // made when looped, freed when let go
  std::set<std::string> unplayed_;  // made when looped, but made up front and not asked for yet
  std::vector<Channel> channels_;
  std::unique_ptr<ClipWorker> worker_;
};

}  // namespace platform
