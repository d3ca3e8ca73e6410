#pragma once
// The real game scene on the headless harness with the moves of a race: start one of
// the three kinds, wait out the getting-ready clip, stride, and read what the screen,
// the record and the sound channels show.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/GoldModeManager.h"
#include "events/OpponentData.h"
#include "record/DataCtrl.h"
#include "run/GoalManager.h"
#include "run/OpponentManager.h"
#include "run/PlayerManager.h"
#include "support/GameHarness.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace test {

class RaceWorld : public GameHarness {
public:
  using Kind = events::ChallengeManager::Kind;
  using Play = std::pair<int, std::string>;

  RaceWorld() {
    random.Seed(11);
    store.SetInt("userCode", 123456);
  }

  // The game scene with auto touch off, so only the taps a test makes run the runner.
  RaceWorld& Start() {
    GameHarness::Start("Main");
    events::AdsBuffManager::instance->isAuto = false;
    Frames(1);
    return *this;
  }

  record::DataCtrl& d() { return *record::DataCtrl::dataCtrl; }
  run::PlayerManager& pm() { return *run::PlayerManager::instance; }
  run::GoalManager& goals() { return *run::GoalManager::instance; }
  run::OpponentManager& opponent() { return *run::OpponentManager::instance; }
  events::ChallengeManager& races() { return *events::ChallengeManager::instance; }
  events::OpponentData& courses() { return *events::OpponentData::instance; }
  events::GoldModeManager& goldMode() { return *events::GoldModeManager::instance; }
  ui::UIManager& ui() { return *ui::UIManager::instance; }
  ui::PanelOnOffManager& panels() { return *ui::PanelOnOffManager::instance; }
  const std::string& T(size_t n) { return ui::LanguageManager::languageManager->T(n); }

  // Starts entry num of a kind (for plain races within the selected tab) as its button would.
  void StartRace(Kind kind, int num) {
    if (kind == Kind::Plain) races().ChallengeStart(num);
    else if (kind == Kind::Distance) races().DistanceChallengeStart(num);
    else races().WaterChallengeStart(num);
  }
  // Runs frames until the getting-ready clip has ended and the race is on.
  void WaitForGo() {
    for (int i = 0; i < 600 && (pm().isReadying || races().ChallengeStartText->text != T(222)); ++i) Frames(1);
  }
  void StartAndGo(Kind kind, int num) {
    StartRace(kind, num);
    WaitForGo();
  }

  double& RaceDistance(Kind kind) {
    return kind == Kind::Plain      ? races().challengeCurrentDistance
           : kind == Kind::Distance ? races().distanceChallengeCurrentDistance
                                    : races().waterChallengeCurrentDistance;
  }
  // One jogging stride of the runner that ends at `distance` metres in the running race.
  void StrideTo(Kind kind, double distance) {
    RaceDistance(kind) = distance - pm().playerSpeedSum * double(0.125f);
    pm().AddDistanceSlowRun();
  }
  void Win(Kind kind) { StrideTo(kind, races().challengeTotalDistance); }

  // Clips started so far on a channel.
  int Played(int channel, const std::string& clip) const {
    return int(std::count_if(audio.Log().begin(), audio.Log().end(), [&](const auto& e) {
      return e.call == platform::NullAudioDevice::Call::Play && e.channel == channel && e.clip == clip;
    }));
  }
  int Refusals() const { return Played(ui::AudioManager::MessageSource, "BtnNo01Efx"); }
  int Stops(int channel) const {
    return int(std::count_if(audio.Log().begin(), audio.Log().end(), [&](const auto& e) {
      return e.call == platform::NullAudioDevice::Call::Stop && e.channel == channel;
    }));
  }
  std::string Music() const {
    std::string last;
    for (const auto& e : audio.Log())
      if (e.channel == ui::AudioManager::BGMSource && e.call == platform::NullAudioDevice::Call::Play) last = e.clip;
    return last;
  }
  // The text the message box was last given.
  std::string Message() { return ui::MessageManager::instance->MessageText->text; }
};

}  // namespace test
