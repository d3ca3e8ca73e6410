#pragma once
// The real game scene on the headless harness, with shortcuts to the runner, the race
// state and the sounds the null audio device was asked to play.
#include <algorithm>
#include <string>

#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/GoldModeManager.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "run/CameraManager.h"
#include "run/PlayerManager.h"
#include "support/GameWorld.h"
#include "ui/AudioManager.h"

namespace test {

class StageWorld : public GameWorld {
public:
  StageWorld() { store.SetInt("userCode", 123456); }  // keeps the first-run draw out of the queued rolls

  // Auto touch is switched off, so only the taps a test makes run the runner.
  StageWorld& Start(bool testMode = false) {
    GameHarness::Start("Main", testMode);
    events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }

  run::CameraManager& camera() { return *run::CameraManager::instance; }
  ui::AudioManager& sound() { return *ui::AudioManager::instance; }

  // A jog: taps whose rolls are lost, a little over 0.25 s apart so each one rolls.
  void Jog(int taps) {
    for (int i = 0; i < taps; ++i) {
      random.QueueInt(1000);
      Tap();
      Frames(16);
    }
  }
  // A sprint: one tap whose roll is won (once a fresh roll is allowed).
  void Sprint() {
    while (pm().clickPow > 0.0f) Frames(1);
    random.QueueInt(1);
    Tap();
    Frames(1);
  }

  int Plays(int channel, const std::string& clip = "") const {
    return int(std::count_if(audio.Log().begin(), audio.Log().end(), [&](const auto& e) {
      return e.call == platform::NullAudioDevice::Call::Play && e.channel == channel && (clip.empty() || e.clip == clip);
    }));
  }
  // World objects of that name (spawned copies live at the world's top level).
  int CountInWorld(const std::string& name) {
    const auto& children = Scene().World().Children();
    return int(std::count_if(children.begin(), children.end(), [&](const auto& c) { return c->Name() == name; }));
  }
};

}  // namespace test
