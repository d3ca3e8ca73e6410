#include "app/Devices.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/NullAudioDevice.h"
#include "platform/OffscreenVideo.h"
#include "platform/SdlAudioDevice.h"
#include "platform/SdlDevice.h"
#include "platform/SdlWindowVideo.h"
#include "platform/SoundSynth.h"

namespace app {

std::unique_ptr<platform::Video> MakeWindowVideo(const std::string& assetDir, bool fullscreen, std::string& error) {
  platform::WindowOptions options;
  options.fullscreen = fullscreen;
  return platform::SdlWindowVideo::Open(assetDir + "/art", options, error);
}

std::unique_ptr<platform::Video> MakeOffscreenVideo(const std::string& assetDir, std::string& error) {
  return platform::OffscreenVideo::Open(assetDir + "/art", error);
}

namespace {

// The music of the screens a run opens on comes first, then the single shots (short,
// and what the first taps ask for), then the other loops (races, ambience, later music).
std::vector<std::string> MakingOrder(const platform::SoundSynth& synth) {
  std::vector<std::string> order;
  for (const char* first : {"TitleBGM", "MainBGM"})
    if (synth.HasRecipe(first)) order.push_back(first);
  auto add = [&](bool loops) {
    for (const std::string& name : synth.ClipNames())
      if (synth.RecipeIsLoop(name) == loops && std::find(order.begin(), order.end(), name) == order.end())
        order.push_back(name);
  };
  add(false);
  add(true);
  return order;
}

}  // namespace

std::unique_ptr<platform::AudioDevice> MakeAudio(bool headless, const std::string& assetDir) {
  if (!headless) {
    auto device = std::make_unique<platform::SdlAudioDevice>();
    if (device->IsOpen()) {
      auto synth = std::make_shared<const platform::SoundSynth>(
          platform::SoundSynth::FromFile(assetDir + "/sound/recipes.json"));
      for (const std::string& fault : synth->Errors()) platform::LogWarning(fault);
      // Made while the first frames draw: the whole set takes about a quarter of a second.
      device->AddClipsLater(MakingOrder(*synth), [synth](const std::string& name) { return synth->Render(name); });
      return device;
    }
    platform::LogWarning("no sound: " + device->OpenError());
  }
  return std::make_unique<platform::NullAudioDevice>(platform::NullAudioDevice::kChannels,
                                                     platform::NullAudioDevice::Logging::Off);
}

std::unique_ptr<platform::Device> MakeDevice() { return std::make_unique<platform::SdlDevice>(); }

}  // namespace app
