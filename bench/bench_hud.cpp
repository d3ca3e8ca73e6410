// The interface redraws from the record every frame: the HUD's seven steps, the badges'
// check and a shown panel that redraws itself must leave a 60 fps frame nearly free.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/FakeServiceGame.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace {

// The real Main scene, headless, with large amounts so every number goes through the
// unit notation, and the running-machine panel open (it redraws its lifetime distance
// every frame).
class HudBench : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override {
    h = std::make_unique<app::FakeServiceGame>();
    h->random.Seed(5);
    platform::MemoryStore& store = h->store;
    store.SetInt("Language", 0);
    store.SetString("gold", "1.23456789012345E+40");
    store.SetInt("gem", 987654321);
    store.SetInt("playerLv", 300);
    store.SetString("totalDistance", "98765432109876");
    store.SetInt("distanceChallegeLv", 30);
    store.SetInt("runningMachineGoalDistance", 29);
    store.SetInt("challengeCoolTimeRemain", 40);
    store.SetInt("adsX2BuffRemainTime", 200);
    h->Start("Main");
    h->Frames(10);
  }
  void TearDown(const benchmark::State&) override { h.reset(); }

  static constexpr float kDt = app::FakeServiceGame::kDt;
  std::unique_ptr<app::FakeServiceGame> h;
};

BENCHMARK_F(HudBench, MainFrameWithAnOpenPanel)(benchmark::State& state) {
  ui::PanelOnOffManager* panels = ui::PanelOnOffManager::instance;
  if (!panels || !ui::UIManager::instance) return state.SkipWithError("the Main scene has no interface");
  panels->PanelOnOff(ui::PanelOnOffManager::RunningMachine);
  for (auto _ : state) {
    h->game->Frame(kDt);
    h->audio.ClearLog();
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
