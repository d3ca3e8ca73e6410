// A drawn frame of the busiest race stage against a drawn training frame: the Main scene
// with the software renderer (headless) or in a real window, the runner tapping. The
// race is a vehicle opponent pulling away (booster flame, the widest zoom), sprint dust
// and fever.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BuildInfo.h"
#include "app/HeadlessGame.h"
#include "app/RacePreview.h"
#include "events/ChallengeManager.h"
#include "platform/OffscreenVideo.h"
#include "platform/SdlWindowVideo.h"
#include "run/PlayerManager.h"

namespace {

platform::Video* Offscreen() {
  static std::unique_ptr<platform::OffscreenVideo> video = [] {
    std::string error;
    return platform::OffscreenVideo::Open(std::string(STRIDE_ASSET_DIR) + "/art", error);
  }();
  return video.get();
}

// A real window without vsync (under Xvfb: Mesa's software GL); none without a display.
platform::Video* Window() {
  static std::unique_ptr<platform::SdlWindowVideo> video = [] {
    std::string error;
    platform::WindowOptions options;
    options.vsync = false;
    return platform::SdlWindowVideo::Open(std::string(STRIDE_ASSET_DIR) + "/art", options, error);
  }();
  return video.get();
}

class DrawnFrameBench : public benchmark::Fixture {
public:
  void Boot() {
    h = std::make_unique<app::HeadlessGame>();
    h->random.Seed(5);
    h->store.SetInt("userCode", 123456);
    h->store.SetInt("playerLv", 120);
    h->store.SetInt("playerSprintProbability", 400);
    h->Start("Main");
    h->Frames(30);
  }
  // The jet pulls well ahead: the camera opens toward its widest view.
  bool BusiestRace() {
    if (!app::RacePreview::Start(*h->game, app::RacePreview::Kind::Plain, 27)) return false;
    run::PlayerManager::instance->isFever = true;
    run::PlayerManager::instance->AbilitySumUpdate();
    h->Frames(240);
    events::ChallengeManager& races = *events::ChallengeManager::instance;
    races.challengeCurrentDistance = 0.2 * races.challengeTotalDistance;
    races.challengeOpponentDistance = 0.3 * races.challengeTotalDistance;
    // Nobody finishes while it is measured.
    races.challengeTotalDistance *= 1e6;
    races.challengeCurrentDistance *= 1e6;
    races.challengeOpponentDistance *= 1e6;
    h->Frames(120);
    return true;
  }
  // One frame as a player sees it: a tap every sixth frame, the step, the drawing.
  void Frame(benchmark::State& state, platform::Video* video) {
    if (!video) return state.SkipWithError("no video (a window needs a display)");
    int f = 0;
    for (auto _ : state) {
      if (++f % 6 == 0) h->game->input.Tap({540.0f, 890.0f});
      h->game->Frame(app::HeadlessGame::kDt);
      video->PollEvents(h->game->input);
      video->Draw(*h->game->ActiveScene(), h->game->Persistent());
      h->audio.ClearLog();
    }
  }
  void TearDown(const benchmark::State&) override { h.reset(); }
  std::unique_ptr<app::HeadlessGame> h;
};

BENCHMARK_DEFINE_F(DrawnFrameBench, Training)(benchmark::State& state) {
  Boot();
  Frame(state, Offscreen());
}

BENCHMARK_DEFINE_F(DrawnFrameBench, VehicleRaceZoomedOutInFever)(benchmark::State& state) {
  Boot();
  if (!BusiestRace()) return state.SkipWithError("no race stage");
  Frame(state, Offscreen());
}

BENCHMARK_DEFINE_F(DrawnFrameBench, TrainingInAWindow)(benchmark::State& state) {
  Boot();
  Frame(state, Window());
}

BENCHMARK_DEFINE_F(DrawnFrameBench, VehicleRaceInAWindow)(benchmark::State& state) {
  Boot();
  if (!BusiestRace()) return state.SkipWithError("no race stage");
  Frame(state, Window());
}

BENCHMARK_DEFINE_F(DrawnFrameBench, WaterRace)(benchmark::State& state) {
  Boot();
  if (!app::RacePreview::Start(*h->game, app::RacePreview::Kind::Water, 3)) return state.SkipWithError("no race stage");
  h->Frames(240);
  Frame(state, Offscreen());
}

BENCHMARK_REGISTER_F(DrawnFrameBench, Training)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_REGISTER_F(DrawnFrameBench, VehicleRaceZoomedOutInFever)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_REGISTER_F(DrawnFrameBench, WaterRace)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_REGISTER_F(DrawnFrameBench, TrainingInAWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_REGISTER_F(DrawnFrameBench, VehicleRaceInAWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
