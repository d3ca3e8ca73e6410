// A held upgrade button buys once a frame and the upgrade panel redraws all seven rows
// every frame it shows: that frame must stay close to a plain one.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/FakeServiceGame.h"
#include "engine/Button.h"
#include "engine/HitTest.h"
#include "progress/UpgradeManager.h"
#include "ui/PanelOnOffManager.h"

namespace {

class UpgradeBench : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override {
    h = std::make_unique<app::FakeServiceGame>();
    h->random.Seed(5);
    h->store.SetInt("Language", 0);
    h->store.SetString("gold", kGold);
    h->store.SetInt("playerLv", 300);
    h->store.SetString("totalDistance", "98765432109876");
    h->Start("Main");
    h->Frames(10);
  }
  void TearDown(const benchmark::State&) override { h.reset(); }

  static constexpr float kDt = app::FakeServiceGame::kDt;
  // Enough for a thousand purchases from the first-run price, the stretch a held button
  // climbs in one go.
  static constexpr const char* kGold = "1E+16";
  std::unique_ptr<app::FakeServiceGame> h;
};

BENCHMARK_F(UpgradeBench, MainFrameUpgradePanelClosed)(benchmark::State& state) {
  for (auto _ : state) {
    h->game->Frame(kDt);
    h->audio.ClearLog();
  }
}

BENCHMARK_F(UpgradeBench, MainFrameUpgradePanelOpen)(benchmark::State& state) {
  ui::PanelOnOffManager* panels = ui::PanelOnOffManager::instance;
  if (!panels) return state.SkipWithError("the Main scene has no panel list");
  panels->PanelOnOff(ui::PanelOnOffManager::Upgrades);
  for (auto _ : state) {
    h->game->Frame(kDt);
    h->audio.ClearLog();
  }
}

BENCHMARK_F(UpgradeBench, MainFrameUpgradeButtonHeld)(benchmark::State& state) {
  ui::PanelOnOffManager* panels = ui::PanelOnOffManager::instance;
  progress::UpgradeManager* up = progress::UpgradeManager::instance;
  if (!panels || !up) return state.SkipWithError("the Main scene has no upgrade panel");
  panels->PanelOnOff(ui::PanelOnOffManager::Upgrades);
  h->Frames(1);
  auto* button = dynamic_cast<engine::Button*>(up->BtnImage[3]);
  const engine::Vec2 at = engine::ScreenBounds(*button, h->game->ActiveScene()->camera).Center();
  h->game->input.Pointer({engine::PointerEvent::Kind::Down, at});
  h->Frames(20);  // armed
  const int before = h->store.GetInt("playerMaxHpLv", 1);
  int64_t frames = 0;
  for (auto _ : state) {
    // Back to the first-run price and the starting gold every thousand purchases.
    if (++frames % 1000 == 0) {
      state.PauseTiming();
      h->store.SetString("playerMaxHpCost", "10");
      h->store.SetString("gold", kGold);
      state.ResumeTiming();
    }
    h->game->Frame(kDt);
    h->audio.ClearLog();
  }
  const int bought = h->store.GetInt("playerMaxHpLv", 1) - before;
  if (bought < frames - 1) state.SkipWithError("the hold did not buy every frame");
  state.counters["purchases"] = double(bought);
}

// One purchase on its own: the record writes, the ability sums and the panel redraw.
BENCHMARK_F(UpgradeBench, UpgradeBtnAlone)(benchmark::State& state) {
  progress::UpgradeManager* up = progress::UpgradeManager::instance;
  if (!up) return state.SkipWithError("the Main scene has no upgrade manager");
  int64_t n = 0;
  for (auto _ : state) {
    if (++n % 1000 == 0) {
      state.PauseTiming();
      h->store.SetString("playerMaxHpCost", "10");
      h->store.SetString("gold", kGold);
      state.ResumeTiming();
    }
    up->UpgradeBtn(3);
    h->audio.ClearLog();
  }
}

}  // namespace
