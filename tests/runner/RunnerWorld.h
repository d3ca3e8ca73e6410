#pragma once
// The real game scene on the headless harness, with shortcuts to the runner and the
// managers it works with, and to the sounds the null audio device was asked to play.
#include <algorithm>
#include <string>

#include "engine/Text.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/GoldModeManager.h"
#include "events/OpponentData.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "support/GameHarness.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace test {

class RunnerWorld : public GameHarness {
public:
  RunnerWorld() {
    random.Seed(7);
    store.SetInt("userCode", 123456);  // keeps the first-run draw out of the queued rolls
  }

  // Loads the game scene with the test mode set in services; preset the store before.
  // Auto touch is on after every scene start; most tests want the taps they make themselves only.
  RunnerWorld& Start(bool autoTouch = false) {
    GameHarness::Start("Main", services.testMode);
    if (!autoTouch) events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }

  // A finger on the middle of the stage, delivered in the next frame.
  void TapStage() {
    Tap(kStage);
    Frames(1);
  }

  record::DataCtrl& d() { return *record::DataCtrl::dataCtrl; }
  run::PlayerManager& pm() { return *run::PlayerManager::instance; }
  run::GoalManager& goals() { return *run::GoalManager::instance; }
  progress::ItemManager& items() { return *progress::ItemManager::instance; }
  events::ChallengeManager& races() { return *events::ChallengeManager::instance; }
  events::AdsBuffManager& ads() { return *events::AdsBuffManager::instance; }
  events::GoldModeManager& goldMode() { return *events::GoldModeManager::instance; }
  ui::UIManager& ui() { return *ui::UIManager::instance; }
  ui::PanelOnOffManager& panels() { return *ui::PanelOnOffManager::instance; }
  const std::string& T(size_t n) { return ui::LanguageManager::languageManager->T(n); }

  // How often the clip was started on the channel.
  int Played(int channel, const std::string& clip) const {
    return int(std::count_if(audio.Log().begin(), audio.Log().end(), [&](const auto& e) {
      return e.call == platform::NullAudioDevice::Call::Play && e.channel == channel && e.clip == clip;
    }));
  }
  int Messages(const std::string& clip) const { return Played(ui::AudioManager::MessageSource, clip); }
  int Effects(const std::string& clip) const { return Played(ui::AudioManager::EfxSound, clip); }
  int Rewards(const std::string& clip) const { return Played(ui::AudioManager::RewardSource, clip); }
};

}  // namespace test
