#pragma once
// The real Title and Main scenes on the headless harness, with shortcuts to the
// managers the screens tests look at and to the sounds the audio device was asked for.
#include <algorithm>
#include <string>
#include <utility>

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
#include "ui/CallIconManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/TitleManager.h"
#include "ui/UIManager.h"

namespace test {

class ScreensWorld : public GameHarness {
public:
  using Play = std::pair<int, std::string>;

  // Loads a scene (a change of scene happens at the end of a frame). Auto touch is
  // switched off, so only the taps a test makes run the runner.
  ScreensWorld& Start(const std::string& name = "Main") {
    const bool switching = game->ActiveScene() != nullptr;
    GameHarness::Start(name);
    if (switching) Frames(1);
    if (name == "Main" && events::AdsBuffManager::instance) events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }

  using GameHarness::Click;
  engine::Button& Click(const std::string& binding, int arg) { return Click(binding, std::to_string(arg)); }
  template <class T = engine::Object>
  T* Find(const std::string& path) {
    return GameHarness::Find<T>(path);
  }

  record::DataCtrl& d() { return *record::DataCtrl::dataCtrl; }
  run::PlayerManager& pm() { return *run::PlayerManager::instance; }
  events::ChallengeManager& races() { return *events::ChallengeManager::instance; }
  ui::UIManager& ui() { return *ui::UIManager::instance; }
  ui::PanelOnOffManager& panels() { return *ui::PanelOnOffManager::instance; }
  ui::MessageManager& messages() { return *ui::MessageManager::instance; }
  ui::CallIconManager& badges() { return *Scene().FindBehaviour<ui::CallIconManager>(); }
  const std::string& T(size_t n) { return ui::LanguageManager::languageManager->T(n); }

  // Clips started so far, in order.
  std::vector<Play> Plays() const {
    std::vector<Play> plays;
    for (const auto& e : audio.Log())
      if (e.call == platform::NullAudioDevice::Call::Play) plays.emplace_back(e.channel, e.clip);
    return plays;
  }
  size_t SoundCount() const { return Plays().size(); }
  Play LastPlay() const {
    const std::vector<Play> plays = Plays();
    return plays.empty() ? Play{-1, ""} : plays.back();
  }
  int Played(int channel, const std::string& clip) const {
    const std::vector<Play> plays = Plays();
    return int(std::count(plays.begin(), plays.end(), Play{channel, clip}));
  }
  int Messages(const std::string& clip) const { return Played(ui::AudioManager::MessageSource, clip); }
  int Stops(int channel) const {
    return int(std::count_if(audio.Log().begin(), audio.Log().end(), [&](const auto& e) {
      return e.call == platform::NullAudioDevice::Call::Stop && e.channel == channel;
    }));
  }
};

}  // namespace test
