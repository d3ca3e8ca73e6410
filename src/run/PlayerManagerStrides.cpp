// The runner's strides: distance, stamina, goal rewards and the experience glide.
#include <algorithm>

#include "engine/Animator.h"
#include "events/ChallengeManager.h"
#include "events/GoldModeManager.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "run/RunnerNotices.h"
#include "ui/UIManager.h"
#include "record/SaturatingInt.h"

namespace run {

// Relic factor i, or what a relic at level 0 gives when there are no relics.
static float Relic(int i) {
  // Factors 8 and 9 are added or subtracted in the fever sums, so their neutral value is 0; the
  // others are multiplied, so theirs is 1.
  const progress::ItemManager* items = progress::ItemManager::instance;
  if (items && size_t(i) < items->relicBuff.size()) return items->relicBuff[size_t(i)];
  return (i == 8 || i == 9) ? 0.0f : 1.0f;
}

// The distance is booked before the drain, so the stride that empties the stamina still counts.
// The fast and super strides keep the same order.
void PlayerManager::AddDistanceSlowRun() {
  AddDistanceFun(0.125f);
  ReduceHpFun(IsWaterRace() ? waterHpReducePow * 0.05f : 0.05f);
}

// Drains the same as a slow stride; only the distance grows, with the sprint speed and relic
// factor 1.
void PlayerManager::AddDistanceFastRun() {
  AddDistanceFun(record::DataCtrl::dataCtrl->playerSprintSpeed() * 0.05f * Relic(1));
  ReduceHpFun(IsWaterRace() ? waterHpReducePow * 0.05f : 0.05f);
}

// Costs twice the drain of the other strides and multiplies the super-sprint speed and relic
// factor 10 on top of the sprint.
void PlayerManager::AddDistanceSuperRun() {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  AddDistanceFun(d.playerSprintSpeed() * 0.1f * Relic(1) * d.playerSuperSprintSpeed() * Relic(10));
  ReduceHpFun(IsWaterRace() ? waterHpReducePow * 0.1f : 0.1f);
}

void PlayerManager::AddDistanceFun(float speedPow) {
  // playerSpeedSum already holds the level, item, set and fever factors; a sum of 2 at speedPow
  // 0.125 gives a stride of 0.25.
  const double d = playerSpeedSum * double(speedPow);
  if (events::ChallengeManager* races = events::ChallengeManager::instance) {
    // During a race the stride counts for the race, never for the training goal.
    double* raceDistance = races->isChallenge           ? &races->challengeCurrentDistance
                           : races->isDistanceChallenge ? &races->distanceChallengeCurrentDistance
                           : races->isWaterChallenge    ? &races->waterChallengeCurrentDistance
                                                        : nullptr;
    if (raceDistance) {
      *raceDistance += d;
      // Checked after the addition, so the stride that crosses the finish ends the race at once.
      races->ChallegeFinishCheck();
      return;
    }
  }
  record::DataCtrl& data = *record::DataCtrl::dataCtrl;
  // The total only grows here, while the current distance is the one a reached goal sets back to
  // zero.
  data.set_totalDistance(data.totalDistance() + d);
  data.set_currentDistance(data.currentDistance() + d);
  const events::GoldModeManager* gold = events::GoldModeManager::instance;
  // Gold mode pays on every stride, the normal reward only once the goal is reached.
  if (gold && gold->isGoldMode) AddGoldModeReward();
  else AddReward();
}

void PlayerManager::ReduceHpFun(float speedPow) {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // The drain follows the speed without fever; fever scales it by its own factor instead.
  const double hp =
      d.playerCurrentHp() - feverHpReduce * ((playerSpeedSum / feverBuffSum) * double(speedPow) * double(Relic(6)));
  // Landing exactly on zero does not count as running out; the next stride, which goes below zero,
  // triggers it. With speed sum 3, fever factor 1.5, fever drain 0.5 and speedPow 0.05, a stride
  // costs 3 / 1.5 * 0.05 * 0.5 = 0.05 before the relic factor.
  if (hp < 0.0) {
    d.set_playerCurrentHp(0.0);
    OutOfHpAnimationInvoke();
  } else {
    d.set_playerCurrentHp(hp);
  }
}

double PlayerManager::LvExp(int lv) const {
  const record::GameManager* game = record::GameManager::instance;
  return game ? game->LvExpAt(lv) : 0.0;
}

// Keeps in destiExp02 what the target holds beyond this level: a target of 250 with 100 needed
// leaves 150. It is recomputed from the whole target, not added up, so a second reward before the
// level-up is not counted twice.
void PlayerManager::CarryExpOverflow() {
  const int lv = record::DataCtrl::dataCtrl->playerLv();
  if (lv < playerMaxLv && destiExp >= LvExp(lv)) destiExp02 = destiExp - LvExp(lv);
}

void PlayerManager::AddReward() {
  const GoalManager* goals = GoalManager::instance;
  if (!goals || goals->goalDistance.empty()) return;
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // The goal is that of the chosen level, and goldRewardSum and expRewardSum were computed for a
  // level by AbilitySumUpdate.
  if (d.currentDistance() < goals->goalDistance[size_t(goals->GoalLevel())]) return;
  // Distance beyond the goal is dropped: one payment per step, however long.
  d.set_currentDistance(0.0);
  if (DistanceText) DistanceText->SetTrigger("DistanceTextMove");
  d.set_gold(d.gold() + goldRewardSum);
  destiExp += expRewardSum;
  PlayRewardEffect("Coin01Efx");
  // Must follow the addition to destiExp, from which the overflow is taken.
  CarryExpOverflow();
  ShowRewardAmounts(goldRewardSum, &expRewardSum);
}

void PlayerManager::AddGoldModeReward() {
  const GoalManager* goals = GoalManager::instance;
  if (!goals || goals->goalDistance.empty()) return;
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // Gold mode pays by the highest unlocked level, not the chosen one.
  const size_t k = size_t(goals->ClampLevel(record::AddClamped(d.distanceChallegeLv(), -1)));
  double amount = 0.0;
  if (d.currentDistance() >= goals->goldModeDistance[k]) {
    d.set_currentDistance(0.0);
    if (DistanceText) DistanceText->SetTrigger("DistanceTextMove");
    // Reaching the goal pays ten times the base: factor 2 and reward 50 give 1000.
    goldModeCompleteReward = gemToGoldPow * goals->goldReward[k] * 10.0;
    amount = goldModeCompleteReward;
  } else {
    // Any other stride pays a tenth of the base but at least 1, so factor 2 and reward 3 give 1
    // instead of 0.6.
    goldModeRunReward = std::max(1.0, gemToGoldPow * goals->goldReward[k] * double(0.1f));
    amount = goldModeRunReward;
  }
  d.set_gold(d.gold() + amount);
  PlayRewardEffect("Coin01Efx");
  // Gold mode gives no experience; the null pointer blanks that label.
  ShowRewardAmounts(amount, nullptr);
}

// Sets the text and enlarges the label to 1.5; without a separate transform the label itself is
// scaled.
static void Pop(engine::Text* label, engine::Object* transform, std::string text) {
  if (label) label->text = std::move(text);
  engine::Object* scaled = transform ? transform : label;
  if (scaled) scaled->scale = {1.5f, 1.5f};
}

void PlayerManager::ShowRewardAmounts(double gold, const double* exp) {
  ui::UIManager* ui = ui::UIManager::instance;
  if (!ui) return;
  Pop(ui->GoldAddAmountText, ui->GoldAddAmountTextTransform, "+" + ui->ChangeNumber(gold));
  Pop(ui->ExpAddAmountText, ui->ExpAddAmountTextTransfom, exp ? "+" + ui->ChangeNumber(*exp) : "");
  ui->UIOff();
}

void PlayerManager::ExpIncrease() {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // The bar covers a twentieth of the gap to the target each frame.
  if (d.currentExp() < destiExp) d.set_currentExp(d.currentExp() + (destiExp - d.currentExp()) / 20.0);
  const int lv = d.playerLv();
  // At the top level the bar still glides but never completes a level. Without a game manager
  // LvExp gives 0, which would count as a level-up every frame.
  if (lv >= playerMaxLv || !record::GameManager::instance) return;
  // The glide only approaches its target, so a target equal to the level's need would never be met
  // without this tolerance.
  if (!(d.currentExp() >= LvExp(lv) - double(0.01f))) return;

  d.set_currentExp(0.0);
  destiExp = 0.0;
  const int newLv = lv + 1;
  d.set_playerLv(newLv);
  ShowMessage(8);
  // A reward worth several levels spills over one level per frame.
  if (destiExp02 > 0.0 && newLv < playerMaxLv) {
    // With needs of 100 and then 120, a target of 250 carried 150: the new target is 150 and 30
    // stays for the level after. At the top level the rest is dropped.
    destiExp = destiExp02;
    destiExp02 -= LvExp(newLv);
  }
  // Runs after the level is stored, because the sums read it from there.
  AbilitySumUpdate();
  if (ui::UIManager::instance) ui::UIManager::instance->LvTextUpdate();
}

void PlayerManager::PlayerHpRestore() {
  StartRoutine([this] {
    record::DataCtrl& d = *record::DataCtrl::dataCtrl;
    double hp = d.playerCurrentHp();
    // The maximum can fall below the current stamina, so the excess is cut before anything is
    // restored.
    if (hp > playerMaxHpSum) d.set_playerCurrentHp(hp = playerMaxHpSum);
    if (hp < playerMaxHpSum) {
      hp = std::max(hp, 0.0);
      double gain = playerRestoreHpSum * double(0.05f);
      if (IsWaterRace()) gain *= double(waterHpRestorePow);
      // The last gain is capped: at 99.8 of 100, a gain of 0.5 ends at 100.
      d.set_playerCurrentHp(std::min(hp + gain, playerMaxHpSum));
    }
    return 0.05f;
  });
}

void PlayerManager::DistanceToZero() {
  events::ChallengeManager* races = events::ChallengeManager::instance;
  if (!races) return;
  // Only the race that is on is reset, in the same flag order as AddDistanceFun.
  if (races->isChallenge) {
    if (races->challengeCurrentDistance > 0.0) races->challengeCurrentDistance = 0.0;
  } else if (races->isDistanceChallenge) {
    if (races->distanceChallengeCurrentDistance > 0.0) races->distanceChallengeCurrentDistance = 0.0;
  } else if (races->isWaterChallenge) {
    if (races->waterChallengeCurrentDistance > 0.0) races->waterChallengeCurrentDistance = 0.0;
  }
}

}  // namespace run
