#pragma once
// The real Main scene on the headless harness with the rewards of this folder at hand:
// the fake video (ends on Finish or Close), the network time answered from a canned
// Date header, and the device clock of the fake device.
#include <string>

#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/ChronarFun.h"
#include "events/DailyRewardManager.h"
#include "events/RandomRewardManager.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "support/GameWorld.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"

namespace test {

class RewardsWorld : public GameWorld {
public:
  static constexpr int64_t kEpoch2022 = events::DailyRewardManager::kEpoch2022;

  // Auto touch off, so nothing but the test draws random numbers or moves the runner.
  RewardsWorld& Start(const std::string& name = "Main") {
    const bool switching = game->ActiveScene() != nullptr;
    GameHarness::Start(name);
    if (switching) Frames(1);
    if (events::AdsBuffManager::instance) events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }

  events::DailyRewardManager& daily() { return *events::DailyRewardManager::instance; }
  events::RandomRewardManager& random() { return *events::RandomRewardManager::instance; }
  bool Shown(engine::Object* o) { return o && o->ActiveInHierarchy(); }
  // Plays of a clip, on any channel (-1) or on one.
  int Played(const std::string& clip, int channel = -1) const {
    int n = 0;
    for (const auto& e : audio.Log())
      if (e.call == platform::NullAudioDevice::Call::Play && e.clip == clip && (channel < 0 || e.channel == channel)) ++n;
    return n;
  }

  // The time service answers with this Date header ("Tue, 10 Mar 2026 14:59:59 GMT").
  void TimeIs(const std::string& date) {
    platform::HttpResponse r;
    r.status = platform::HttpStatus::Ok;
    r.code = 200;
    r.headers = {{"Date", date}};
    http.SetResponse(kTimeUrl, r);
  }
  void TimeAnswers(platform::HttpResponse r) { http.SetResponse(kTimeUrl, std::move(r)); }
  // Asks for the attendance panel and lets the answer arrive.
  void OpenAttendance() {
    daily().DailyRewardPanelOnOff();
    Frames(3);
  }
};

}  // namespace test
