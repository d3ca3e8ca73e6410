/*
 * Polls the player's record and shows or hides three badges according to whether an upgrade is
 * affordable, a longer goal is open or an achievement can be claimed. CallIconCheck asks one
 * static predicate for each badge. The predicates read the record without a null test, so callers
 * must make sure it exists first, as CallIconCheck does.
 */
#include "ui/CallIconManager.h"

#include "events/ChallengeManager.h"
#include "progress/AchieveManager.h"
#include "progress/UpgradeManager.h"
#include "record/DataCtrl.h"
#include "record/SaturatingInt.h"

namespace ui {

void CallIconManager::Start() {
  StartRoutine([this] {
    CallIconCheck();
    return kInterval;
  });
}

static void Show(engine::Object* badge, bool shown) {
  if (badge) badge->SetActive(shown);
}

void CallIconManager::CallIconCheck() {
  if (!record::DataCtrl::dataCtrl) return;
  const events::ChallengeManager* c = events::ChallengeManager::instance;
  // Leaves the badges as they were, neither hiding nor refreshing them.
  if (c && c->isChallenge) return;
  Show(CallIconUpgrade, UpgradeAffordable());
  Show(CallIconMachine, LongerGoalOpen());
  Show(CallIconAchieve, AchievementClaimable());
}

bool CallIconManager::UpgradeAffordable() {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const double gold = d.gold();
  const progress::UpgradeManager* up = progress::UpgradeManager::instance;
  const int sprintGemCost = up ? up->sprintGemCost : kSprintGemCost;
  // Sprint probability tops out at 1000: below that its gold price counts, and at exactly 1000 the
  // gem price takes over.
  return gold >= d.playerSpeedCost() || gold >= d.playerSprintSpeedCost() ||
         (gold >= d.playerSprintProbabilityCost() && d.playerSprintProbability() < 1000) ||
         gold >= d.playerMaxHpCost() || gold >= d.playerRestoreHpCost() ||
         (d.playerSprintProbability() == 1000 && d.gem() >= sprintGemCost);
}

bool CallIconManager::LongerGoalOpen() {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // With distance level 5 the badge shows while the chosen goal is below 4. The clamped add keeps
  // the subtraction from overflowing.
  return d.runningMachineGoalDistance() < record::AddClamped(d.distanceChallegeLv(), -1);
}

bool CallIconManager::AchievementClaimable() {
  // The panel's own rule when it exists, so badge and claim buttons always agree.
  if (const progress::AchieveManager* ach = progress::AchieveManager::instance) {
    for (int line = 0; line < progress::AchieveManager::kLineCount; ++line)
      if (ach->IsClaimable(line)) return true;
    return false;
  }
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // Added in clamped steps, because four large counters could overflow a plain int sum.
  const int gachaSum = record::AddClamped(record::AddClamped(d.hairGachaSum(), d.costumeGachaSum()),
                                         record::AddClamped(d.shoseGachaSum(), d.gachaRelicSum()));
  // The two challenge levels must exceed their achievement level, while the other counters need
  // only reach theirs: an achievement level of 5 takes challenge level 6, but player level 5 is
  // enough.
  return d.playerLv() >= d.achieveLv() || d.totalDistance() >= d.achieveTotalDistance() ||
         d.challegeLv() > d.achieveChallengeLv() || gachaSum >= d.achieveGachaSum() ||
         d.adsSum() >= d.achieveAdsSum() || d.playTime() >= d.achievePlayTime() ||
         d.refineSum() >= d.achieveRefineSum() || d.distanceChallegeLv() > d.achieveDistanceChallengeLv();
}

}  // namespace ui
