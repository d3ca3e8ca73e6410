#pragma once
// The real game scene on the headless harness, with the managers the suites look at and
// counts of what the null audio device was asked to play. The suites' worlds derive from
// it and add their own moves.
#include <algorithm>
#include <string>

#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/GoldModeManager.h"
#include "events/OpponentData.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "support/GameHarness.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace test {

class GameWorld : public GameHarness {
public:
  // The scene's managers; a test asks for one only while the scene that has it is loaded.
  record::DataCtrl& d() { return *record::DataCtrl::dataCtrl; }
  run::PlayerManager& pm() { return *run::PlayerManager::instance; }
  run::GoalManager& goals() { return *run::GoalManager::instance; }
  progress::ItemManager& items() { return *progress::ItemManager::instance; }
  events::ChallengeManager& races() { return *events::ChallengeManager::instance; }
  events::AdsBuffManager& ads() { return *events::AdsBuffManager::instance; }
  events::GoldModeManager& goldMode() { return *events::GoldModeManager::instance; }
  events::OpponentData& courses() { return *events::OpponentData::instance; }
  ui::UIManager& ui() { return *ui::UIManager::instance; }
  ui::PanelOnOffManager& panels() { return *ui::PanelOnOffManager::instance; }
  ui::MessageManager& messages() { return *ui::MessageManager::instance; }
  const std::string& T(size_t n) { return ui::LanguageManager::languageManager->T(n); }
  // The text the message box was last given.
  std::string Message() { return messages().MessageText->text; }

  using GameHarness::Click;
  engine::Button& Click(const std::string& binding, int arg) { return Click(binding, std::to_string(arg)); }

  // Clips started so far on a channel.
  int Played(int channel, const std::string& clip) const {
    return int(std::count_if(audio.Log().begin(), audio.Log().end(), [&](const auto& e) {
      return e.call == platform::NullAudioDevice::Call::Play && e.channel == channel && e.clip == clip;
    }));
  }
  int Messages(const std::string& clip) const { return Played(ui::AudioManager::MessageSource, clip); }
  int Effects(const std::string& clip) const { return Played(ui::AudioManager::EfxSound, clip); }
  int Rewards(const std::string& clip) const { return Played(ui::AudioManager::RewardSource, clip); }
  // The refusal sound, on whichever channel the refusing manager plays it.
  int Refusals() const {
    return int(std::count_if(audio.Log().begin(), audio.Log().end(), [](const auto& e) {
      return e.call == platform::NullAudioDevice::Call::Play && e.clip == "BtnNo01Efx";
    }));
  }
  int Stops(int channel) const {
    return int(std::count_if(audio.Log().begin(), audio.Log().end(), [&](const auto& e) {
      return e.call == platform::NullAudioDevice::Call::Stop && e.channel == channel;
    }));
  }
};

}  // namespace test
