#include "app/Devices.h"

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

std::unique_ptr<platform::AudioDevice> MakeAudio(bool headless, const std::string& assetDir) {
  if (!headless) {
    auto device = std::make_unique<platform::SdlAudioDevice>();
    if (device->IsOpen()) {
      platform::SoundSynth synth = platform::SoundSynth::FromFile(assetDir + "/sound/recipes.json");
      for (const std::string& fault : synth.Errors()) platform::LogWarning(fault);
      synth.AddAllTo(*device);
      return device;
    }
    platform::LogWarning("no sound: " + device->OpenError());
  }
  return std::make_unique<platform::NullAudioDevice>(platform::NullAudioDevice::kChannels,
                                                     platform::NullAudioDevice::Logging::Off);
}

std::unique_ptr<platform::Device> MakeDevice() { return std::make_unique<platform::SdlDevice>(); }

}  // namespace app
