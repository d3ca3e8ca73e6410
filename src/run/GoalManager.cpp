/*
 * Builds the running machine's goal ladder from the distance courses, moves the chosen level and
 * writes the panel's labels. The tables start empty, so GoalDistanceSetting has to fill them
 * before a level can be looked up. The chosen level lives in the record and is clamped on reading;
 * changing it also resets the current distance.
 */
#include "run/GoalManager.h"

#include <algorithm>

#include "events/OpponentData.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "run/RunnerNotices.h"
#include "ui/LanguageManager.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "record/SaturatingInt.h"

namespace run {

GoalManager* GoalManager::instance = nullptr;

void GoalManager::Awake() { instance = this; }

void GoalManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GoalManager::Update(float) {
  // The lifetime distance label only shows while the running-machine panel is open.
  if (TotalDistanceText && TotalDistanceText->ActiveInHierarchy()) UpdateDistanceText();
}

void GoalManager::GoalManagerStart() {
  GoalDistanceSetting();
  if (events::OpponentData::instance) events::OpponentData::instance->ChallengeRewardSetting();
  // Comes after GoalDistanceSetting because the panel reads the goal from the table just built.
  UpdateRunningMachinePanel();
}

void GoalManager::GoalDistanceSetting() {
  const events::OpponentData* courses = events::OpponentData::instance;
  const size_t n = courses ? courses->distanceGoal.size() : 0;
  // At least one row is kept, so level 0 has its fixed values even without course data.
  for (auto* table : {&goalDistance, &goldModeDistance, &goldReward, &expReward}) table->assign(std::max<size_t>(n, 1), 0.0);
  goalDistance[0] = 10.0;
  goldModeDistance[0] = 15.0;
  goldReward[0] = 5.0;
  expReward[0] = 10.0;
  for (size_t k = 1; k < n; ++k) {
    // Level k takes course k - 1. If the first course is 100, level 1 has goal 100, gold-mode goal
    // 150, gold 60 and experience 110.
    const double course = courses->distanceGoal[k - 1];
    goalDistance[k] = course;
    goldModeDistance[k] = goalDistance[k] * 1.5;
    goldReward[k] = course * double(float(k) * 0.1f + 0.5f);
    expReward[k] = course * double(float(k) * 0.1f + 1.0f);
  }
}

// The upper bound cannot go negative, so an empty table gives level 0; callers must still check
// for emptiness before indexing.
int GoalManager::ClampLevel(int level) const {
  return std::clamp(level, 0, std::max(0, int(goalDistance.size()) - 1));
}

int GoalManager::GoalLevel() const {
  return ClampLevel(record::DataCtrl::dataCtrl ? record::DataCtrl::dataCtrl->runningMachineGoalDistance() : 0);
}

// 1 steps up and 0 steps down; other values only play the sound and refresh.
void GoalManager::ChangeGoalDistance(int num) {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const int level = GoalLevel();
  if (num == 1) {
    // With distanceChallegeLv at 3, level 1 may rise to 2 but level 2 may not rise further.
    // AddClamped keeps a record value of INT_MIN from overflowing. The refusal returns before the
    // sound and refresh.
    if (level >= record::AddClamped(d.distanceChallegeLv(), -1)) {
      ShowMessage(16);
      return;
    }
    if (level < int(goalDistance.size()) - 1) {
      d.set_runningMachineGoalDistance(level + 1);
      d.set_currentDistance(0.0);
    }
  } else if (num == 0) {
    if (level > 0) {
      d.set_runningMachineGoalDistance(level - 1);
      d.set_currentDistance(0.0);
    }
  }
  PlayEffect("SelectEfx");
  // Runs before the panel refresh, which reads goldRewardSum and expRewardSum from the player.
  if (PlayerManager::instance) PlayerManager::instance->AbilitySumUpdate();
  UpdateRunningMachinePanel();
}

// Metres below a kilometre, otherwise kilometres in unit words.
static std::string GoalText(double metres) {
  if (metres < 1000.0) return ui::FormatWhole(metres) + " m";
  const ui::UIManager* ui = ui::UIManager::instance;
  const std::string km = ui ? ui->ChangeNumber(metres / 1000.0) : ui::FormatWhole(metres / 1000.0);
  return km + " km";
}

void GoalManager::UpdateRunningMachinePanel() {
  const PlayerManager* player = PlayerManager::instance;
  if (RunningMachineImage && player && !player->RunningMachineSprite.empty())
    RunningMachineImage->sprite = player->RunningMachineSprite[0];
  if (GoalDistanceText && !goalDistance.empty()) GoalDistanceText->text = GoalText(goalDistance[size_t(GoalLevel())]);
  const ui::UIManager* ui = ui::UIManager::instance;
  if (!player || !ui) return;
  if (GoldRewardText) GoldRewardText->text = ui->ChangeNumber(player->goldRewardSum);
  if (ExpRewardText) ExpRewardText->text = ui->ChangeNumber(player->expRewardSum);
}

void GoalManager::UpdateDistanceText() {
  if (!TotalDistanceText || !record::DataCtrl::dataCtrl) return;
  const double t = record::DataCtrl::dataCtrl->totalDistance();
  // From 10,000,000 m, which is 10,000 km, GoalText takes over and uses ChangeNumber when a
  // UIManager exists.
  if (t < 1000.0) {
    TotalDistanceText->text = ui::FormatWhole(t) + " m";
  } else if (t / 1000.0 < 10000.0) {
    TotalDistanceText->text = ui::FormatGrouped(t / 1000.0, 3) + " km";
  } else {
    TotalDistanceText->text = GoalText(t);
  }
}

void GoalManager::UpdateText() {
  const ui::LanguageManager* lang = ui::LanguageManager::languageManager;
  if (!lang) return;
  const std::string captions[4] = {lang->T(34) + " " + lang->T(2), lang->T(39), lang->T(40), lang->T(41)};
  // The loop indexes captions by InfoText's size, so both must keep four entries.
  for (size_t i = 0; i < InfoText.size(); ++i)
    if (InfoText[i]) InfoText[i]->text = captions[i];
}

}  // namespace run
