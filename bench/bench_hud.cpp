// The interface redraws from the record every frame: the HUD's seven steps, the badges'
// check and a shown panel that redraws itself must leave a 60 fps frame nearly free.
#include <benchmark/benchmark.h>

#include <memory>

#include "BuildInfo.h"
#include "engine/Game.h"
#include "platform/Device.h"
#include "platform/FakeHttpClient.h"
#include "platform/MemoryStore.h"
#include "platform/NullAudioDevice.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "scene/MainScene.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace {

// The real Main scene, headless, with large amounts so every number goes through the
// unit notation, and the running-machine panel open (it redraws its lifetime distance
// every frame).
class HudBench : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override {
    services.store = &store;
    services.device = &device;
    services.random = &random;
    services.audio = &audio;
    services.http = &http;
    services.assetDir = STRIDE_ASSET_DIR;
    services.headless = true;
    store.SetInt("Language", 0);
    store.SetString("gold", "1.23456789012345E+40");
    store.SetInt("gem", 987654321);
    store.SetInt("playerLv", 300);
    store.SetString("totalDistance", "98765432109876");
    store.SetInt("distanceChallegeLv", 30);
    store.SetInt("runningMachineGoalDistance", 29);
    store.SetInt("challengeCoolTimeRemain", 40);
    store.SetInt("adsX2BuffRemainTime", 200);
    game = std::make_unique<engine::Game>();
    game->context = &services;
    scene::RegisterScenes(*game);
    game->LoadScene("Main");
    for (int i = 0; i < 10; ++i) game->Frame(kDt);
  }
  void TearDown(const benchmark::State&) override { game.reset(); }

  static constexpr float kDt = 1.0f / 60.0f;
  platform::MemoryStore store;
  platform::FakeDevice device;
  platform::Random random{5};
  platform::NullAudioDevice audio;
  platform::FakeHttpClient http;
  platform::Platform services;
  std::unique_ptr<engine::Game> game;
};

BENCHMARK_F(HudBench, MainFrameWithAnOpenPanel)(benchmark::State& state) {
  ui::PanelOnOffManager* panels = ui::PanelOnOffManager::instance;
  if (!panels || !ui::UIManager::instance) return state.SkipWithError("the Main scene has no interface");
  panels->PanelOnOff(ui::PanelOnOffManager::RunningMachine);
  for (auto _ : state) {
    game->Frame(kDt);
    audio.ClearLog();
  }
  if (!panels->IsShown(ui::PanelOnOffManager::RunningMachine)) state.SkipWithError("the panel closed");
}

BENCHMARK_F(HudBench, HudStepsAlone)(benchmark::State& state) {
  ui::UIManager* ui = ui::UIManager::instance;
  if (!ui) return state.SkipWithError("the Main scene has no HUD");
  for (auto _ : state) {
    ui->Update(kDt);
    benchmark::DoNotOptimize(ui->GoldText);
  }
}

}  // namespace
