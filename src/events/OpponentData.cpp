/*
 * Builds the tables for the race courses: names, goals, opponent speeds and rewards. Start sizes
 * the tables before filling them, because the distance and reward routines write by index and
 * never grow them. The gold and experience rewards stay at zero until ChallengeRewardSetting
 * derives them from the goal manager's tables.
 */
#include "events/OpponentData.h"

#include "run/GoalManager.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace events {

void OpponentData::Start() {
  if (ui::UIManager* ui = ui::UIManager::instance) {
    BtnWhite = ui->BtnWhite;
    BtnYellow = ui->BtnYellow;
  }
  availableOpponentLimit = kCourseCount;
  availableDistanceLimit = kCourseCount;
  for (auto* table : {&opponentSpeed, &opponentDistanceGoal, &challengeGoldReward, &challengeExpReward,
                      &distanceGoal, &distanceChallengeGoldReward, &distanceChallengeExpReward})
    table->assign(size_t(kCourseCount), 0.0);
  OpponentName.assign(size_t(kCourseCount), "");
  availableWaterChallengeLimit = kWaterCourseCount;
  waterDistanceGoal.assign(size_t(kWaterCourseCount), 0.0);
  waterChallengeGemReward = 300;
  OpponentDistanceSetting();
  // Comes last, so the goal manager starts when the tables are sized and the distances filled.
  if (run::GoalManager::instance) run::GoalManager::instance->GoalManagerStart();
}

void OpponentData::OpponentNameUpdate() {
  const ui::LanguageManager* lang = ui::LanguageManager::languageManager;
  OpponentName.resize(size_t(kCourseCount));
  // Course 0 takes text 88 and course 5 text 93. The names are stored, so a change of language
  // needs another call.
  for (int k = 0; k < kCourseCount; ++k) OpponentName[size_t(k)] = lang ? lang->T(size_t(88 + k)) : "";
}

// Each entry is ten times the one two places before, by repeated multiplication.
static void FillAlternating(std::vector<double>& table, double first, double second) {
  // Needs a table of at least two entries. From 75 and 250 it runs 75, 250, 750, 2500, 7500.
  table[0] = first;
  table[1] = second;
  for (size_t k = 2; k < table.size(); ++k) table[k] = 10.0 * table[k - 2];
}

void OpponentData::OpponentDistanceSetting() {
  OpponentNameUpdate();
  opponentSec = 50.0f;
  FillAlternating(opponentDistanceGoal, 75.0, 250.0);
  for (int k = 0; k < kCourseCount; ++k) {
    // The opponent takes 50 s on the first entry of a tab and 5 s more per entry after it.
    const float raceTime = opponentSec + 5.0f * float(k % 10);
    // Entry 2 has goal 750 and time 60 s, so speed 12.5; entry 10 is back at 50 s.
    opponentSpeed[size_t(k)] = opponentDistanceGoal[size_t(k)] / double(raceTime);
  }
  FillAlternating(distanceGoal, 50.0, 100.0);
  waterDistanceGoal[0] = 1000.0;
  for (size_t k = 1; k < waterDistanceGoal.size(); ++k) waterDistanceGoal[k] = 10.0 * waterDistanceGoal[k - 1];
}

void OpponentData::ChallengeRewardSetting() {
  const run::GoalManager* goals = run::GoalManager::instance;
  // If either source table is too short, both kinds of reward keep their earlier values.
  if (!goals || goals->goldReward.size() < size_t(kCourseCount) || goals->expReward.size() < size_t(kCourseCount))
    return;
  for (size_t k = 0; k < size_t(kCourseCount); ++k) {
    // Computed from the source rather than from the old entry, so repeated calls don't pile up: 7
    // gold gives 70 here and 77 for the distance race.
    challengeGoldReward[k] = 10.0 * goals->goldReward[k];
    challengeExpReward[k] = 10.0 * goals->expReward[k];
  }
  for (size_t k = 0; k < size_t(kCourseCount); ++k) {
    distanceChallengeGoldReward[k] = 11.0 * goals->goldReward[k];
    distanceChallengeExpReward[k] = 11.0 * goals->expReward[k];
  }
}

}  // namespace events
