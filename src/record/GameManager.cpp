/*
 * Runs the game-wide chores of a scene: the experience table, the play-time count, the test keys,
 * the back key and the check on the gem balance. Start builds the table before the sliders are set
 * up, then adds one second of play time at a time. Update reads the keys each frame, the test keys
 * only if the test text was showing at Start. GemCheck is also called from outside, before a gold
 * purchase, and stops the clock when the balance is negative.
 */
#include "record/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/Game.h"
#include "events/AdsBuffManager.h"
#include "events/RandomRewardManager.h"
#include "events/DailyRewardManager.h"
#include "events/OpponentData.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "record/Services.h"
#include "run/PlayerManager.h"
#include "ui/LanguageManager.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"
#include "record/SaturatingInt.h"

namespace record {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() { instance = this; }

// Clears the pointer only if it still names this object. A newer manager may already have taken it
// over in Awake, and that one has to stay reachable.
void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::Start() {
  isTest = TestText && TestText->ActiveInHierarchy();
  if (ui::LanguageManager::languageManager) ui::LanguageManager::languageManager->UpdateText();
  // The table needs its size first, since LvExpSetting fills what is there and does nothing with
  // fewer than two entries.
  lvExp.assign(size_t(kDefaultMaxLevel), 0.0);
  GemCheck();
  LvExpSetting();
  if (ui::UIManager::instance) ui::UIManager::instance->SliderSetting();
  Every(1.0f, [] {
    if (DataCtrl::dataCtrl) DataCtrl::dataCtrl->set_playTime(AddClamped(DataCtrl::dataCtrl->playTime(), 1));
  });
}

void GameManager::LvExpSetting() {
  if (lvExp.size() < 2) return;
  lvExp[0] = 0.0;
  lvExp[1] = 50.0;
  // Each level needs twice the experience of the one before: 50, 100, 200, 400 from level 1 on, so
  // level 10 needs 25,600.
  for (size_t l = 2; l < lvExp.size(); ++l) lvExp[l] = 2.0 * lvExp[l - 1];
}

// A level below 0 reads the first entry and one past the table reads the last, so callers need no
// range check of their own.
double GameManager::LvExpAt(int lv) const {
  if (lvExp.empty()) return 0.0;
  return lvExp[size_t(std::clamp(lv, 0, int(lvExp.size()) - 1))];
}

void GameManager::Update(float) {
  if (isTest) TestKeys();
  BackKey();
}

// Up opens the next course of each race kind that has one left; Down, held, closes them
// again down to the first.
static void StepRaceLevels(DataCtrl& d, int step) {
  events::OpponentData* courses = events::OpponentData::instance;
  if (!courses) return;
  struct Level { int (DataCtrl::*get)() const; void (DataCtrl::*set)(int); int limit; };
  // Getter and setter in a row must belong to the same record key, or a step would read one race
  // kind and write another.
  const Level levels[] = {
      {&DataCtrl::challegeLv, &DataCtrl::set_challegeLv, courses->availableOpponentLimit},
      {&DataCtrl::distanceChallegeLv, &DataCtrl::set_distanceChallegeLv, courses->availableDistanceLimit},
      {&DataCtrl::waterChallegeLv, &DataCtrl::set_waterChallegeLv, courses->availableWaterChallengeLimit},
  };
  for (const Level& l : levels) {
    const int level = (d.*l.get)();
    // Each race kind moves by itself: levels 3, 1 and 5 with limits 3, 4 and 9 become 3, 2 and 6.
    // A level already above its limit is left as it is.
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
  // Up moves one level per press, while Down moves one level in each frame it is held. Up wins if
  // both arrive together.
  if (input.GetKeyDown("Up")) StepRaceLevels(d, +1);
  else if (input.GetKey("Down")) StepRaceLevels(d, -1);
  if (input.GetKey("I")) ItemAddCheatBtn();
}

// Leaving takes two presses: the first closes the other panels and shows the exit panel, and the
// second, with that panel up, saves the time stamp or quits.
void GameManager::BackKey() {
  if (!scene->GetGame().input.GetKeyDown("Escape")) return;
  ui::OptionManager* options = ui::OptionManager::instance;
  if (options && options->ExitPanel && options->ExitPanel->ActiveSelf()) {
    if (events::DailyRewardManager::instance) events::DailyRewardManager::instance->SaveRecordTimeStamp();
    else scene->GetGame().Quit();
    return;
  }
  // The panels close first, so that the exit panel is opened last and stays on screen.
  if (ui::PanelOnOffManager::instance) ui::PanelOnOffManager::instance->AllPanelOff();
  if (options && options->ExitPanel) options->ExitPanel->SetActive(true);
}

void GameManager::ResetGame() {
  // DataCtrl keeps no copies, so its properties read their defaults right after this, and the
  // sliders are then set from those.
  Services(*this).store->DeleteAll();
  if (ui::UIManager::instance) ui::UIManager::instance->SliderSetting();
}

void GameManager::ItemAddCheatBtn() {
  progress::ItemManager* items = progress::ItemManager::instance;
  if (!items) return;
  // The kind is read once, so the counts are fetched and stored back under the same one.
  const int kind = items->currentItemKind;
  items->ItemSumGet(kind);
  // Counts saturate: a held key must not wrap a count around.
  auto add = [](int& count, int n) { count = count > std::numeric_limits<int>::max() - n ? count : count + n; };
  // Kinds 0 to 2 share one count list and kind 3 has its own. Another kind changes no count.
  if (kind >= 0 && kind <= 2) {
    for (int& count : items->itemSum) add(count, 1);
  } else if (kind == 3) {
    for (int& count : items->relicSum) add(count, Services(*this).random->Range(1, 5));
  }
  items->ItemSumSet(kind);
}

bool GameManager::GemCheck() {
  // Play alone never makes the balance negative (every spend checks first), so a
  // negative balance means the record was tampered with: stop the clock and say why.
  if (!DataCtrl::dataCtrl || DataCtrl::dataCtrl->gem() >= 0) return !gemCheckFailed_;
  gemCheckFailed_ = true;
  scene->GetGame().timeScale = 0.0f;
  if (GemCheckText) {
    GemCheckText->text = "The gem balance in this save is below zero, which play never does.\n"
                         "The game is paused. Restore the save or reset the game to go on.";
    GemCheckText->SetActive(true);
  }
  return false;
}

}  // namespace record
