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
#include "support/GameWorld.h"
#include "ui/AudioManager.h"
#include "ui/CallIconManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/TitleManager.h"
#include "ui/UIManager.h"

namespace test {

class ScreensWorld : public GameWorld {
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

  template <class T = engine::Object>
  T* Find(const std::string& path) {
    return GameHarness::Find<T>(path);
  }

  ui::CallIconManager& badges() { return *Scene().FindBehaviour<ui::CallIconManager>(); }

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
};

}  // namespace test
