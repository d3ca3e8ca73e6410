#pragma once
#include <memory>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/Device.h"
#include "platform/Video.h"

namespace app {

// The real devices of a run; each falls back to a silent or invisible one, with a
// reason in error, rather than stopping the game.
std::unique_ptr<platform::Video> MakeWindowVideo(const std::string& assetDir, bool fullscreen, std::string& error);
std::unique_ptr<platform::Video> MakeOffscreenVideo(const std::string& assetDir, std::string& error);
std::unique_ptr<platform::AudioDevice> MakeAudio(bool headless, const std::string& assetDir);
std::unique_ptr<platform::Device> MakeDevice();

}  // namespace app
