// The ability sums: recomputed in one fixed order whenever an input changes.
#include <array>

#include "events/AdsBuffManager.h"
#include "events/OpponentData.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace run {

namespace {

// What the sums read of the items and relics, neutral when there is no item manager.
struct ItemFactors {
  int hair = 0, costume = 0, shose = 0;
  float hairBuff = 1, costumeBuff = 1, shoseBuff = 1;
  float hairNumBuff = 1, costumeNumBuff = 1, shoseNumBuff = 1;
  std::array<float, 11> relic{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1};
};

ItemFactors CurrentItemFactors() {
  ItemFactors f;
  progress::ItemManager* items = progress::ItemManager::instance;
  if (!items || items->hairBuff.size() < size_t(progress::ItemManager::kGradeCount)) return f;
  items->ItemNumBuffSum();
  items->UpdateRelicBuff();
  f.hair = items->WornGrade(0);
  f.costume = items->WornGrade(1);
  f.shose = items->WornGrade(2);
  f.hairBuff = items->hairBuff[size_t(f.hair)];
  f.costumeBuff = items->costumeBuff[size_t(f.costume)];
  f.shoseBuff = items->shoseBuff[size_t(f.shose)];
  f.hairNumBuff = items->hairNumBuff;
  f.costumeNumBuff = items->costumeNumBuff;
  f.shoseNumBuff = items->shoseNumBuff;
  for (size_t i = 0; i < f.relic.size() && i < items->relicBuff.size(); ++i) f.relic[i] = items->relicBuff[i];
  return f;
}

}  // namespace

void PlayerManager::AbilitySumUpdate() {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  playerLvBuff = double(float(d.playerLv()) * 0.01f + 1.0f);
  const ItemFactors f = CurrentItemFactors();
  // Three worn items of one grade above the lowest make a set.
  itemSetBuff = (f.hair >= 1 && f.hair == f.costume && f.costume == f.shose) ? 1.2f : 1.0f;
  if (isFever) {
    feverBuffSum = double(f.relic[8] + 1.5f);
    feverHpReduce = double(0.5f - f.relic[9]);
  } else {
    feverBuffSum = 1.0;
    feverHpReduce = 1.0;
  }
  const events::AdsBuffManager* ads = events::AdsBuffManager::instance;
  const double ability = ads ? double(ads->adsAbilityBuff) : 1.0;
  const float goldExp = ads ? float(ads->adsGoldExpBuff) : 1.0f;
  const double set = double(itemSetBuff);

  // Products run left to right in doubles, in the order the factors are listed.
  auto speed = [&](double base) {
    return feverBuffSum * (playerLvBuff * base * double(f.shoseBuff) * double(f.shoseNumBuff) * double(f.relic[0])) *
           set * ability;
  };
  auto stamina = [&](double base, int relic) {
    return playerLvBuff * base * double(f.costumeBuff) * double(f.costumeNumBuff) * double(f.relic[size_t(relic)]) *
           set * ability;
  };
  const double baseSpeed = d.playerSpeed(), baseHp = d.playerMaxHp(), baseRestore = d.playerRestoreHp();
  playerSpeedSum = speed(baseSpeed);
  playerMaxHpSum = stamina(baseHp, 2);
  playerRestoreHpSum = stamina(baseRestore, 3);
  speedNextLvSum = speed(baseSpeed + double(0.01f));
  hpNextLvSum = stamina(baseHp + 1.0, 2);
  restoreHpNextLvSum = stamina(baseRestore + double(0.02f), 3);
  if (d.playerCurrentHp() > playerMaxHpSum) d.set_playerCurrentHp(playerMaxHpSum);

  // The gold and experience buffs are single-precision products.
  goldBuffSum = double(f.hairBuff * f.hairNumBuff * f.relic[4] * itemSetBuff * goldExp);
  expBuffSum = double(f.hairBuff * f.hairNumBuff * f.relic[5] * itemSetBuff * goldExp);
  const GoalManager* goals = GoalManager::instance;
  if (goals && !goals->goldReward.empty()) {
    const size_t level = size_t(goals->GoalLevel());
    goldRewardSum = goals->goldReward[level] * goldBuffSum;
    expRewardSum = goals->expReward[level] * expBuffSum;
  }
  gemToGoldPow = double(f.hairBuff * f.hairNumBuff * f.relic[4]);
  if (ui::UIManager::instance) ui::UIManager::instance->SliderSetting();
  // The race lists show rewards with the buffs of the moment. A closed list is redrawn
  // as it opens, so only a shown one needs it now (61 entries cost some 40 µs).
  events::OpponentData* courses = events::OpponentData::instance;
  const ui::PanelOnOffManager* panels = ui::PanelOnOffManager::instance;
  if (courses && panels && panels->IsShown(ui::PanelOnOffManager::PlainChallenges)) courses->UpdateChallengePanel();
  if (courses && panels && panels->IsShown(ui::PanelOnOffManager::DistanceChallenges))
    courses->UpdateDistanceChallengePanel();
}

}  // namespace run
