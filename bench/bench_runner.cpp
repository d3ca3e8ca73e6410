// One frame of the Main scene must leave most of a 60 fps frame for drawing, and the
// ability sums, recomputed after every change of their inputs, must be cheap.
#include <benchmark/benchmark.h>

#include <memory>

#include "BuildInfo.h"
#include "engine/Game.h"
#include "platform/Device.h"
#include "platform/FakeHttpClient.h"
#include "platform/MemoryStore.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "run/PlayerManager.h"
#include "scene/MainScene.h"

namespace {

// The real Main scene, headless: every manager that exists, no window, no sound.
class MainSceneBench : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override {
    services.store = &store;
    services.device = &device;
    services.random = &random;
    services.http = &http;
    services.assetDir = STRIDE_ASSET_DIR;
    services.headless = true;
    // A played record: items worn, relics refined, a long goal.
    store.SetInt("playerLv", 250);
    store.SetInt("currentHair", 12);
    store.SetInt("currentCostume", 12);
    store.SetInt("currentShose", 12);
    store.SetInt("hairSumM", 3);
    store.SetInt("costumeSumM", 2);
    store.SetInt("shoseSumM", 4);
    store.SetInt("relicLv01", 40);
    store.SetInt("distanceChallegeLv", 20);
    store.SetInt("runningMachineGoalDistance", 19);
    game = std::make_unique<engine::Game>();
    game->context = &services;
    scene::RegisterScenes(*game);
    game->LoadScene("Main");
    // Auto touch keeps the runner jogging, so frames carry strides and rewards.
    for (int i = 0; i < 120; ++i) game->Frame(kDt);
  }
  void TearDown(const benchmark::State&) override { game.reset(); }

  static constexpr float kDt = 1.0f / 60.0f;
  platform::MemoryStore store;
  platform::FakeDevice device;
  platform::Random random{3};
  platform::FakeHttpClient http;
  platform::Platform services;
  std::unique_ptr<engine::Game> game;
};

BENCHMARK_F(MainSceneBench, OneFrameWhileJogging)(benchmark::State& state) {
  if (!run::PlayerManager::instance) return state.SkipWithError("the Main scene has no runner");
  for (auto _ : state) game->Frame(kDt);
}

BENCHMARK_F(MainSceneBench, AbilitySumUpdate)(benchmark::State& state) {
  run::PlayerManager* player = run::PlayerManager::instance;
  if (!player) return state.SkipWithError("the Main scene has no runner");
  for (auto _ : state) {
    player->AbilitySumUpdate();
    benchmark::DoNotOptimize(player->playerSpeedSum);
  }
}

}  // namespace
