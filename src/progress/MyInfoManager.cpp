/*
 * Redraws the player's statistics panel on every frame in which it is visible. Update checks the
 * visibility and UpdatePanel checks the record store, then three steps fill the ability text, the
 * worn items and the relics. The figures come from the runner's finished sums, the stored record
 * and the item manager's tables, and nothing is written back to them. Each step leaves its part of
 * the panel unchanged when a manager it needs does not exist yet.
 */
#include "progress/MyInfoManager.h"

#include <algorithm>

#include "progress/ItemManager.h"
#include "progress/ProgressText.h"
#include "progress/UpgradeManager.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "ui/NumberFormat.h"

namespace progress {

namespace {

using text::Number;
using text::T;

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kBlack{0, 0, 0, 1};

// The chance is kept in tenths of a percent, so 455 reads as 45.5% and 1000 as 100.0%.
std::string Chance(int perMille) { return ui::FormatGrouped(double(float(perMille) * 0.1f), 1) + "%"; }

// Both arguments are multipliers: a factor of 1.5 with a relic factor of 1.2 comes to 180 percent.
std::string Percent(float factor, float relic) { return Number(double(factor * relic * 100.0f)) + "%"; }

const std::string& Pick(const std::vector<std::string>& table, int i) {
  // The function returns a reference, so the empty result has to outlive the call; a temporary
  // would be left dangling.
  static const std::string none;
  return i >= 0 && i < int(table.size()) ? table[size_t(i)] : none;
}

}  // namespace

void MyInfoManager::Update(float) {
  if (MyInfoPanel && MyInfoPanel->ActiveInHierarchy()) UpdatePanel();
}

void MyInfoManager::UpdatePanel() {
  // The helpers called below use the store without testing it again, so this check has to stay
  // ahead of them.
  if (!record::DataCtrl::dataCtrl) return;
  if (!LockedRelic.empty() && LockedRelic[0])
    LockedRelic[0]->SetActive(record::DataCtrl::dataCtrl->playerSprintProbability() > 999);
  UpdateInfoText();
  UpdateWornItems();
  UpdateRelics();
}

void MyInfoManager::UpdateInfoText() {
  const run::PlayerManager* p = run::PlayerManager::instance;
  const UpgradeManager* upgrades = UpgradeManager::instance;
  const ItemManager* items = ItemManager::instance;
  // The text is built in full or not at all. The row count is tested because the titles are read
  // by fixed index further down.
  if (!InfoText || !p || !upgrades || upgrades->UpgradeName.size() < UpgradeManager::kRowCount) return;
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const std::vector<std::string>& n = upgrades->UpgradeName;
  // A relic factor that is not available counts as 1, which leaves the multiplied value as it is.
  auto relic = [items](size_t i) { return items && i < items->relicBuff.size() ? items->relicBuff[i] : 1.0f; };

  speedString = text::Speed(p->playerSpeedSum);
  restoreHpString = p->playerRestoreHpSum < 10000.0 ? ui::FormatGrouped(p->playerRestoreHpSum, 1)
                                                    : Number(p->playerRestoreHpSum);
  std::string s = n[0] + ": " + speedString;
  s += "\n" + n[3] + ": " + Number(p->playerMaxHpSum);
  s += "\n" + n[4] + ": +" + restoreHpString + "/" + T(22);
  s += "\n" + n[1] + ": " + Percent(d.playerSprintSpeed(), relic(1));
  s += "\n" + n[2] + ": " + Chance(d.playerSprintProbability());
  // The super-sprint lines stay out of the text until the sprint chance reaches its top. Index 10
  // is the relic that is unlocked by the same chance.
  if (d.playerSprintProbability() >= UpgradeManager::kChanceTop) {
    s += "\n" + n[5] + ": " + Percent(d.playerSuperSprintSpeed(), relic(10));
    s += "\n" + n[6] + ": " + Chance(d.playerSuperSprintProbability());
  }
  s += "\n" + T(20) + ": " + Number(p->goldBuffSum * 100.0) + "%";
  s += "\n" + T(21) + ": " + Number(p->expBuffSum * 100.0) + "%";
  InfoText->text = s;
}

void MyInfoManager::UpdateWornItems() {
  const ItemManager* items = ItemManager::instance;
  if (!items) return;
  const std::vector<std::string>* sprites[3] = {&HairSprite, &CostumeSprite, &ShoseSprite};
  for (int kind = 0; kind < 3; ++kind) {
    const int grade = items->WornGrade(kind);
    const size_t k = size_t(kind);
    // WornGrade keeps the grade within the grade range, so only the table's length needs testing
    // here.
    if (ItemBgImag[k] && grade < int(items->gradeColor.size())) ItemBgImag[k]->color = items->gradeColor[size_t(grade)];
    if (ItemImage[k]) ItemImage[k]->sprite = Pick(*sprites[k], grade);
    if (ItemGradeText[k] && grade < int(items->ItemGrade.size())) ItemGradeText[k]->text = items->ItemGrade[size_t(grade)];
  }
  // The set bonus of the ability sums: three worn items of one grade above E.
  const int hair = items->WornGrade(0);
  const bool set = hair >= 1 && hair == items->WornGrade(1) && hair == items->WornGrade(2);
  for (engine::Object* mark : SetBuffImage)
    if (mark) mark->SetActive(set);
}

void MyInfoManager::UpdateRelics() {
  const ItemManager* items = ItemManager::instance;
  if (!items) return;
  for (size_t i = 0; i < RelicBgImage.size(); ++i) {
    // A relic without a loaded level counts as level 0 and is drawn as not owned. Ownership is
    // judged by level here, whereas the relic tab darkens a picture by its number of copies.
    const int lv = i < items->relicLv.size() ? items->relicLv[i] : 0;
    const bool owned = lv >= 1;
    if (RelicBgImage[i]) RelicBgImage[i]->color = owned ? kWhite : kGrey;
    if (i < RelicImage.size() && RelicImage[i]) {
      RelicImage[i]->color = owned ? kWhite : kBlack;
      RelicImage[i]->sprite = Pick(RelicSprite, int(i));
    }
    if (i < RelicLvText.size() && RelicLvText[i]) RelicLvText[i]->text = "Lv." + ui::FormatInt(lv);
  }
}

}  // namespace progress
