#include "app/Devices.h"

#include <algorithm>

#include "platform/HeapPolicy.h"
#include "platform/Log.h"
#include "platform/NullAudioDevice.h"
#include "platform/OffscreenVideo.h"
#include "platform/SdlAudioDevice.h"
#include "platform/SdlDevice.h"
#include "platform/SdlWindowVideo.h"
#include "platform/SoundSynth.h"

namespace app {

std::unique_ptr<platform::Video> MakeWindowVideo(const std::string& assetDir, bool fullscreen, std::string& error) {
  // A frame of the software GL driver works in some megabytes; 64 MB keeps any frame's.
  platform::KeepFreedHeapForReuse(64L << 20);
  platform::WindowOptions options;
  options.fullscreen = fullscreen;
  return platform::SdlWindowVideo::Open(assetDir + "/art", options, error);
}

std::unique_ptr<platform::Video> MakeOffscreenVideo(const std::string& assetDir, std::string& error) {
  return platform::OffscreenVideo::Open(assetDir + "/art", error);
}

namespace {

// The music of the screens a run opens on comes first, then the single shots (short,
// and what the first taps ask for: one asked for before it is in is skipped). The other
// loops (races, ambience, later music) are some five sixths of all the audio and only one
// or two of them play at a time, so each is made when a channel first loops it and freed
// once nothing plays it; so is the title music once the title lets go of it. The game
// scene's music plays for most of a run and stays.
struct Making {
  std::vector<std::string> now, whenLooped;
};

Making MakingOrder(const platform::SoundSynth& synth) {
  Making making;
  for (const char* first : {"TitleBGM", "MainBGM"})
    if (synth.HasRecipe(first)) making.now.push_back(first);
  for (const std::string& name : synth.ClipNames()) {
    if (synth.RecipeIsLoop(name)) {
      if (name != "MainBGM") making.whenLooped.push_back(name);
    } else if (std::find(making.now.begin(), making.now.end(), name) == making.now.end()) {
      making.now.push_back(name);
    }
  }
  return making;
}

}  // namespace

std::unique_ptr<platform::AudioDevice> MakeAudio(bool headless, const std::string& assetDir) {
  if (!headless) {
    auto device = std::make_unique<platform::SdlAudioDevice>();
    if (device->IsOpen()) {
      auto synth = std::make_shared<const platform::SoundSynth>(
          platform::SoundSynth::FromFile(assetDir + "/sound/recipes.json"));
      for (const std::string& fault : synth->Errors()) platform::LogWarning(fault);
      // Made while the first frames draw.
      Making making = MakingOrder(*synth);
      device->AddClipsLater(
          std::move(making.now), [synth](const std::string& name) { return synth->Render(name); },
          std::move(making.whenLooped));
      return device;
    }
    platform::LogWarning("no sound: " + device->OpenError());
  }
  return std::make_unique<platform::NullAudioDevice>(platform::NullAudioDevice::kChannels,
                                                     platform::NullAudioDevice::Logging::Off);
}

std::unique_ptr<platform::Device> MakeDevice() { return std::make_unique<platform::SdlDevice>(); }

}  // namespace app
