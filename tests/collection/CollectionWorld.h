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
#include "support/GameWorld.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"

namespace test {

class CollectionWorld : public GameWorld {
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

  progress::GachaManager& gacha() { return *progress::GachaManager::instance; }

  void OpenPanel(int num) { Click("PanelOnOffManager.PanelOnOff", num); }
  void Queue(std::initializer_list<int> draws) {
    for (int v : draws) random.QueueInt(v);
  }

  int Count(const std::string& key, int fallback = 0) { return store.GetInt(key, fallback); }
  void SetCounts(const std::string& kindWord, std::initializer_list<std::pair<const char*, int>> counts) {
    for (auto& [grade, n] : counts) store.SetInt(kindWord + "Sum" + grade, n);
  }

};

}  // namespace test
