// The busiest race (a vehicle opponent under a wide, zooming camera, fever running, the
// runner sprinting and kicking up dust) must cost no more than twice a training frame,
// with and without drawing it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BuildInfo.h"
#include "app/HeadlessGame.h"
#include "events/ChallengeManager.h"
#include "events/OpponentData.h"
#include "platform/OffscreenVideo.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"

namespace {

constexpr float kDt = app::HeadlessGame::kDt;
// A tap every fifth frame: about twelve a second, a fast player's pace.
constexpr int kTapEvery = 5;
// The fighter jet: a vehicle with a booster flame, raced under a base view of 30.
constexpr int kBusiestOpponent = 27;

platform::OffscreenVideo* Video() {
  static std::unique_ptr<platform::OffscreenVideo> video = [] {
    std::string error;
    auto v = platform::OffscreenVideo::Open(std::string(STRIDE_ASSET_DIR) + "/art", error);
    if (!v) std::fprintf(stderr, "bench_race: %s\n", error.c_str());
    return v;
  }();
  return video.get();
}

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
  void Run(int frames, bool draw = false) {
    for (int i = 0; i < frames; ++i) Frame(draw);
  }
  void Frame(bool draw) {
    if (++count_ % kTapEvery == 0) h->game->input.Tap({540.0f, 890.0f});
    if (count_ % 300 == 0) KeepRaceGoing();
    h->game->Frame(kDt);
    if (draw) Video()->Draw(*h->game->ActiveScene(), h->game->Persistent());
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
  for (auto _ : state) Frame(false);
}

BENCHMARK_F(RaceBench, BusiestRaceFrame)(benchmark::State& state) {
  StartBusiestRace();
  KeepRaceGoing();
  for (auto _ : state) Frame(false);
  if (!Racing()) state.SkipWithError("the race ended during the run");
  if (!run::PlayerManager::instance->isFever) state.SkipWithError("fever was not running");
}

BENCHMARK_DEFINE_F(RaceBench, TrainingFrameDrawn)(benchmark::State& state) {
  if (!Video()) return state.SkipWithError("no offscreen video");
  Run(60, true);
  for (auto _ : state) Frame(true);
}

BENCHMARK_DEFINE_F(RaceBench, BusiestRaceFrameDrawn)(benchmark::State& state) {
  if (!Video()) return state.SkipWithError("no offscreen video");
  StartBusiestRace();
  KeepRaceGoing();
  Run(60, true);
  for (auto _ : state) Frame(true);
  if (!Racing()) state.SkipWithError("the race ended during the run");
}

BENCHMARK_REGISTER_F(RaceBench, TrainingFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(RaceBench, BusiestRaceFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
