// The busiest race (a vehicle opponent under a wide, zooming camera, fever running, the
// runner sprinting and kicking up dust) must cost no more than twice a training frame.
// These are the game's own steps alone; bench_race.cpp measures the drawn frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessGame.h"
#include "events/ChallengeManager.h"
#include "events/OpponentData.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"

namespace {

constexpr float kDt = app::HeadlessGame::kDt;
// A tap every fifth frame: about twelve a second, a fast player's pace.
constexpr int kTapEvery = 5;
// The fighter jet: a vehicle with a booster flame, raced under a base view of 30.
constexpr int kBusiestOpponent = 27;

class RaceBench : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override {
    h = std::make_unique<app::HeadlessGame>();
    h->random.Seed(9);
    platform::MemoryStore& store = h->store;
    store.SetInt("challegeLv", 51);
    store.SetInt("playerSprintProbability", 300);
    store.SetString("playerMaxHp", "100000");
    store.SetString("playerCurrentHp", "100000");
    h->Start("Main");
    h->Frames(10);
  }
  void TearDown(const benchmark::State&) override { h.reset(); }

  void StartBusiestRace() {
    events::OpponentData::instance->currentChallengeKind = kBusiestOpponent / 10;
    events::ChallengeManager::instance->ChallengeStart(kBusiestOpponent % 10 + 1);
    Run(180);  // past the getting-ready clip, the opponent away and the camera wide
  }

  // Frames with taps, fever kept up and the race kept undecided.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  void Frame() {
    if (++count_ % kTapEvery == 0) h->game->input.Tap({540.0f, 890.0f});
    if (count_ % 300 == 0) KeepRaceGoing();
    h->game->Frame(kDt);
    h->audio.ClearLog();
  }
  void KeepRaceGoing() {
    record::DataCtrl::dataCtrl->set_feverCount(500.0f);
    events::ChallengeManager* races = events::ChallengeManager::instance;
    if (races->isChallenge) races->challengeOpponentDistance = 0.2 * races->challengeTotalDistance;
  }
  bool Racing() const {
    const events::ChallengeManager* races = events::ChallengeManager::instance;
    return races->isChallenge && !races->isChallengeFinish;
  }

  std::unique_ptr<app::HeadlessGame> h;
  long count_ = 0;
};

BENCHMARK_F(RaceBench, TrainingFrame)(benchmark::State& state) {
  Run(60);
  for (auto _ : state) Frame();
}

BENCHMARK_F(RaceBench, BusiestRaceFrame)(benchmark::State& state) {
  StartBusiestRace();
  KeepRaceGoing();
  for (auto _ : state) Frame();
  if (!Racing()) state.SkipWithError("the race ended during the run");
  if (!run::PlayerManager::instance->isFever) state.SkipWithError("fever was not running");
}

}  // namespace
