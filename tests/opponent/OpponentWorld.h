#pragma once
// The real game scene on the headless harness with a plain race set up the way a race
// start leaves it, and shortcuts to the opponent runner and the race state.
#include <string>

#include "app/RacePreview.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/OpponentData.h"
#include "run/OpponentManager.h"
#include "run/PlayerManager.h"
#include "support/GameHarness.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace test {

class OpponentWorld : public GameHarness {
public:
  using State = run::OpponentManager::State;

  OpponentWorld() {
    store.SetInt("userCode", 123456);  // keeps the first-run draw out of the queued rolls
    random.Seed(11);
  }
  OpponentWorld& Start() {
    GameHarness::Start("Main");
    events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }
  // A plain race against the opponent, still getting ready.
  void Race(int opponent) { app::RacePreview::Start(*game, app::RacePreview::Kind::Plain, opponent); }

  run::OpponentManager& om() { return *run::OpponentManager::instance; }
  run::PlayerManager& pm() { return *run::PlayerManager::instance; }
  events::ChallengeManager& races() { return *events::ChallengeManager::instance; }
  events::OpponentData& data() { return *events::OpponentData::instance; }
  ui::UIManager& ui() { return *ui::UIManager::instance; }

  // Presses of the automatic tapper with the sprint draw fixed.
  void Press(int draw) {
    random.QueueInt(draw);
    om().ScreenClickFun();
  }
  int OpponentSteps() const {
    int n = 0;
    for (const auto& e : audio.Log())
      if (e.call == platform::NullAudioDevice::Call::Play && e.channel == ui::AudioManager::OpponentFootSound) ++n;
    return n;
  }
};

}  // namespace test
