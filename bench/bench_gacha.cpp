// A batch of 55 draws is resolved inside one frame (every draw stored and the ability sums
// recomputed after each) and then 55 slots reveal at once: neither may cost a frame a
// player would notice. Auto mode runs a batch every 1.2 s for as long as the gems last.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/FakeServiceGame.h"
#include "engine/Button.h"
#include "engine/HitTest.h"
#include "engine/SceneQuery.h"
#include "progress/GachaManager.h"
#include "ui/PanelOnOffManager.h"

namespace {

constexpr float kDt = app::FakeServiceGame::kDt;

class GachaBench : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override {
    h = std::make_unique<app::FakeServiceGame>();
    h->random.Seed(9);
    h->store.SetInt("userCode", 123456);
    h->store.SetInt("gem", 2000000000);
    h->Start("Main");
    h->Frames(5);
    ui::PanelOnOffManager::instance->PanelOnOff(ui::PanelOnOffManager::Gacha);
    h->Frames(2);
  }
  void TearDown(const benchmark::State&) override { h.reset(); }

  // A finger on the shown button bound to that method and argument (delivered next frame).
  void Tap(const std::string& binding, const std::string& arg) {
    engine::Scene& s = *h->game->ActiveScene();
    auto buttons = engine::FindBoundButtons(s, binding, &arg);
    if (!buttons.empty()) h->game->input.Tap(engine::ScreenBounds(*buttons.front(), s.camera).Center());
  }
  // Waits out a reveal and closes the result, untimed.
  void CloseResult() {
    h->Frames(int(progress::GachaManager::kRevealTime / kDt) + 2);
    progress::GachaManager::instance->GachaResultPanelOff();
    h->audio.ClearLog();
  }

  std::unique_ptr<app::FakeServiceGame> h;
};

// The frame whose input is the tap on "55 Draws".
BENCHMARK_F(GachaBench, FrameResolvingA55DrawBatch)(benchmark::State& state) {
  progress::GachaManager& gacha = *progress::GachaManager::instance;
  for (auto _ : state) {
    state.PauseTiming();
    Tap("GachaManager.GachaHairBtn", "55");
    state.ResumeTiming();
    h->game->Frame(kDt);
    state.PauseTiming();
    if (!gacha.isGachaOpen) state.SkipWithError("the tap bought nothing");
    CloseResult();
    state.ResumeTiming();
  }
}

// One frame of the 55 slots rolling, turning and celebrating.
BENCHMARK_F(GachaBench, FrameDuringA55Reveal)(benchmark::State& state) {
  progress::GachaManager& gacha = *progress::GachaManager::instance;
  gacha.GachaHairBtn(55);
  int frames = 0;
  for (auto _ : state) {
    h->game->Frame(kDt);
    if (++frames == int(progress::GachaManager::kRevealTime / kDt)) {
      state.PauseTiming();
      CloseResult();
      gacha.GachaHairBtn(55);
      frames = 0;
      state.ResumeTiming();
    }
  }
}

// An hour of game time in auto mode, 55 draws every 1.2 s: the slowest frame of the hour.
BENCHMARK_DEFINE_F(GachaBench, AutoModeForAnHour)(benchmark::State& state) {
  progress::GachaManager& gacha = *progress::GachaManager::instance;
  for (auto _ : state) {
    gacha.GachaHairBtn(55);
    gacha.GachaAutoBtn();
    double worst = 0, total = 0;
    const int frames = int(3600.0f / kDt);
    for (int i = 0; i < frames; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      h->game->Frame(kDt);
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      worst = std::max(worst, us);
      total += us;
      if (i % 600 == 0) h->audio.ClearLog();
    }
    if (!gacha.isGachaAuto) state.SkipWithError("auto mode stopped");
    state.counters["worst_frame_us"] = worst;
    state.counters["mean_frame_us"] = total / frames;
    state.counters["batches"] = double(h->store.GetInt("hairGachaSum", 0) / 55);
  }
}
BENCHMARK_REGISTER_F(GachaBench, AutoModeForAnHour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
