// One frame of the Main scene must leave most of a 60 fps frame for drawing, and the
// ability sums, recomputed after every change of their inputs, must be cheap.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/FakeServiceGame.h"
#include "run/PlayerManager.h"

namespace {

// The real Main scene, headless: every manager that exists, no window, no sound.
class MainSceneBench : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override {
    h = std::make_unique<app::FakeServiceGame>();
    h->random.Seed(3);
    // A played record: items worn, relics refined, a long goal.
    platform::MemoryStore& store = h->store;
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
    h->Start("Main");
    // Auto touch keeps the runner jogging, so frames carry strides and rewards.
    h->Frames(120);
  }
  void TearDown(const benchmark::State&) override { h.reset(); }

  static constexpr float kDt = app::FakeServiceGame::kDt;
  std::unique_ptr<app::FakeServiceGame> h;
};

BENCHMARK_F(MainSceneBench, OneFrameWhileJogging)(benchmark::State& state) {
  if (!run::PlayerManager::instance) return state.SkipWithError("the Main scene has no runner");
  for (auto _ : state) {
    h->game->Frame(kDt);
    h->audio.ClearLog();  // the log of a long run would otherwise grow without end
  }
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
