#pragma once
#include <memory>
#include <string>

#include "app/Settings.h"
#include "engine/Game.h"
#include "platform/Device.h"
#include "platform/FakeHttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "platform/NullAudioDevice.h"
#include "platform/Platform.h"
#include "platform/NetworkTime.h"
#include "platform/Random.h"
#include "platform/RewardedVideo.h"

namespace app {

// The real game booted without a window, on fake services: a memory store, a fake
// device, a seeded generator with queueable draws, a null audio device that logs its
// calls, canned HTTP (the network time reads it too) and a video that ends on command.
// The harness of the tests, the benchmarks and the economy simulator, which drive it
// frame by frame.
class FakeServiceGame {
public:
  static constexpr float kDt = 1.0f / 60.0f;

  // The game keeps its record in `store`.
  FakeServiceGame();
  // The game keeps its record in `record` instead (a SQLite store, say); `store` stays unused.
  explicit FakeServiceGame(platform::KeyValueStore& record);
  ~FakeServiceGame();
  FakeServiceGame(const FakeServiceGame&) = delete;
  FakeServiceGame& operator=(const FakeServiceGame&) = delete;

  // Loads a scene; preset the record and the device before calling this.
  FakeServiceGame& Start(const std::string& sceneName = "Main", bool testMode = false);
  // Runs frames and commits the record after each, as the game's own loop does.
  void Frames(int n, float dt = kDt);

  platform::MemoryStore store;
  platform::FakeDevice device;
  platform::Random random{1};
  platform::NullAudioDevice audio;
  platform::FakeHttpClient http;
  app::Settings settings;
  // The time source asks kTimeUrl over the canned HTTP; the video waits for Finish or Close.
  static constexpr const char* kTimeUrl = "https://time.test/";
  platform::HttpNetworkTime networkTime{http, device, kTimeUrl};
  platform::FakeRewardedVideo video;
  platform::Platform services;
  std::unique_ptr<engine::Game> game;
};

}  // namespace app
