#include "app/FakeServiceGame.h"

#include "BuildInfo.h"
#include "scene/MainScene.h"

namespace app {

FakeServiceGame::FakeServiceGame() : FakeServiceGame(store) {}

FakeServiceGame::FakeServiceGame(platform::KeyValueStore& record) {
  services.store = &record;
  services.device = &device;
  services.random = &random;
  services.audio = &audio;
  services.http = &http;
  services.settings = &settings;
  services.networkTime = &networkTime;
  services.video = &video;
  services.assetDir = STRIDE_ASSET_DIR;
  services.headless = true;
  game = std::make_unique<engine::Game>();
  game->context = &services;
  scene::RegisterScenes(*game);
}

// The scenes go first: their managers still reach the services while they are destroyed.
FakeServiceGame::~FakeServiceGame() { game.reset(); }

FakeServiceGame& FakeServiceGame::Start(const std::string& sceneName, bool testMode) {
  services.testMode = testMode;
  game->LoadScene(sceneName);
  return *this;
}

void FakeServiceGame::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) {
    // Answers of web requests arrive between frames, as in the game's own loop.
    services.http->Poll();
    game->Frame(dt);
    services.store->Commit();
  }
}

}  // namespace app
