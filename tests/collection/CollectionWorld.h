#pragma once
// The real game scene on the headless harness, with the collection's managers at hand,
// exact draws queued on the game's generator, and the sounds and messages it played.
#include <algorithm>
#include <string>
#include <vector>

#include "events/AdsBuffManager.h"
#include "progress/GachaManager.h"
#include "progress/GachaParticleManager.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "support/GameHarness.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"

namespace test {

class CollectionWorld : public GameHarness {
public:
  CollectionWorld() {
    random.Seed(11);
    store.SetInt("userCode", 123456);  // keeps the first-run draw out of the queued rolls
  }

  CollectionWorld& Start(bool testMode = false) {
    GameHarness::Start("Main", testMode);
    events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }

  progress::ItemManager& items() { return *progress::ItemManager::instance; }
  progress::GachaManager& gacha() { return *progress::GachaManager::instance; }
  record::DataCtrl& d() { return *record::DataCtrl::dataCtrl; }
  run::PlayerManager& pm() { return *run::PlayerManager::instance; }
  const std::string& T(size_t n) { return ui::LanguageManager::languageManager->T(n); }

  using GameHarness::Click;
  engine::Button& Click(const std::string& binding, int arg) { return Click(binding, std::to_string(arg)); }
  void OpenPanel(int num) { Click("PanelOnOffManager.PanelOnOff", num); }
  void Queue(std::initializer_list<int> draws) {
    for (int v : draws) random.QueueInt(v);
  }

  int Count(const std::string& key, int fallback = 0) { return store.GetInt(key, fallback); }
  void SetCounts(const std::string& kindWord, std::initializer_list<std::pair<const char*, int>> counts) {
    for (auto& [grade, n] : counts) store.SetInt(kindWord + "Sum" + grade, n);
  }

  int Played(int channel, const std::string& clip) const {
    int n = 0;
    for (const auto& e : audio.Log())
      if (e.call == platform::NullAudioDevice::Call::Play && e.channel == channel && e.clip == clip) ++n;
    return n;
  }
  int Refusals() const {
    int n = 0;
    for (const auto& e : audio.Log())
      if (e.call == platform::NullAudioDevice::Call::Play && e.clip == "BtnNo01Efx") ++n;
    return n;
  }
  std::string Message() { return ui::MessageManager::instance->MessageText->text; }
};

}  // namespace test
