#include "record/GameManager.h"

#include "engine/Game.h"
#include "events/AdsBuffManager.h"
#include "events/OpponentData.h"
#include "events/RandomRewardManager.h"
#include "platform/Services.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "record/SaturatingInt.h"

// The developer keys, live only while the scene's test label is shown: they bend the
// record and the race ladders to reach a state quickly, never in a player's game.
namespace record {

// Up opens the next course of each race kind that has one left; Down, held, closes them
// again down to the first.
static void StepRaceLevels(DataCtrl& d, int step) {
  events::OpponentData* courses = events::OpponentData::instance;
  if (!courses) return;
  struct Level { int (DataCtrl::*get)() const; void (DataCtrl::*set)(int); int limit; };
  const Level levels[] = {
      {&DataCtrl::challegeLv, &DataCtrl::set_challegeLv, courses->availableOpponentLimit},
      {&DataCtrl::distanceChallegeLv, &DataCtrl::set_distanceChallegeLv, courses->availableDistanceLimit},
      {&DataCtrl::waterChallegeLv, &DataCtrl::set_waterChallegeLv, courses->availableWaterChallengeLimit},
  };
  for (const Level& l : levels) {
    const int level = (d.*l.get)();
    if (step > 0 && level < l.limit) (d.*l.set)(level + 1);
    if (step < 0 && level > 1) (d.*l.set)(level - 1);
  }
  courses->UpdateChallengePanel();
  courses->UpdateDistanceChallengePanel();
  courses->UpdateWaterChallengePanel();
}

void GameManager::TestKeys() {
  engine::Input& input = scene->GetGame().input;
  DataCtrl& d = *DataCtrl::dataCtrl;
  if (input.GetKeyDown("P")) {
    // Raise the first sprint grade that is not maxed yet.
    struct Chance { int (DataCtrl::*get)() const; void (DataCtrl::*set)(int); };
    const Chance chances[] = {
        {&DataCtrl::playerSprintProbability, &DataCtrl::set_playerSprintProbability},
        {&DataCtrl::playerSuperSprintProbability, &DataCtrl::set_playerSuperSprintProbability},
        {&DataCtrl::playerUltraSprintProbability, &DataCtrl::set_playerUltraSprintProbability},
        {&DataCtrl::playerLightSprintProbability, &DataCtrl::set_playerLightSprintProbability},
        {&DataCtrl::playerWarpSprintProbability, &DataCtrl::set_playerWarpSprintProbability},
        {&DataCtrl::playerGodSprintProbability, &DataCtrl::set_playerGodSprintProbability},
    };
    for (const Chance& c : chances) {
      if ((d.*c.get)() < 1000) {
        (d.*c.set)(990);
        break;
      }
    }
  }
  if (input.GetKeyDown("S") && run::PlayerManager::instance) run::PlayerManager::instance->SuperSprintEffectOn();
  if (input.GetKeyDown("D") && events::RandomRewardManager::instance) events::RandomRewardManager::instance->RandomRewardSpawn();
  if (input.GetKeyDown("A") && events::AdsBuffManager::instance)
    events::AdsBuffManager::instance->isAuto = !events::AdsBuffManager::instance->isAuto;
  if (input.GetKeyDown("Up")) StepRaceLevels(d, +1);
  else if (input.GetKey("Down")) StepRaceLevels(d, -1);
  if (input.GetKey("I")) ItemAddCheatBtn();
}

void GameManager::ItemAddCheatBtn() {
  progress::ItemManager* items = progress::ItemManager::instance;
  if (!items) return;
  const int kind = items->currentItemKind;
  items->ItemSumGet(kind);
  // Counts saturate: a held key must not wrap a count around.
  auto add = [](int& count, int n) { count = AddClamped(count, n); };
  if (kind >= 0 && kind <= 2) {
    for (int& count : items->itemSum) add(count, 1);
  } else if (kind == 3) {
    for (int& count : items->relicSum) add(count, platform::Services(*this).random->Range(1, 5));
  }
  items->ItemSumSet(kind);
}

}  // namespace record
