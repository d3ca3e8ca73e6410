#pragma once
#include <memory>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/NetworkTime.h"
#include "platform/Random.h"
#include "platform/Settings.h"

#include "platform/RewardedVideo.h"

namespace platform {

// The services one running game is started with. The app fills it with real ones;
// tests with fakes. Managers reach it through the scene they belong to.
struct Platform {
  KeyValueStore* store = nullptr;
  Device* device = nullptr;
  Random* random = nullptr;
  AudioDevice* audio = nullptr;
  HttpClient* http = nullptr;
  const Settings* settings = nullptr;  // the build's addresses and limits
  NetworkTime* networkTime = nullptr;
  RewardedVideo* video = nullptr;
  std::string assetDir;     // the shipped assets/ folder
  bool testMode = false;    // shows the test marker of the game scene
  bool headless = false;
};

}  // namespace platform
