/*
 * Sells the ability upgrades and draws their rows. The record holds base values, levels and
 * unscaled prices; UpdateUpgradeCost scales the gold prices by a relic factor into upgradeCost,
 * which both the drawing and the purchase read. A purchase charges the scaled price but grows the
 * stored one, then refreshes the ability sums, the prices and the panel, in that order. Row texts
 * are cached by the numbers they show, so a change of language has to go through UpdateText, which
 * clears the caches.
 */
#include "progress/UpgradeManager.h"

#include <algorithm>
#include <cmath>

#include "progress/ItemManager.h"
#include "progress/ProgressText.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/HoldToRepeat.h"
#include "ui/MessageManager.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "record/SaturatingInt.h"

namespace progress {

namespace {

using text::Number;
using text::T;

// The steps are single-precision constants; the double values widen them first.
constexpr float kSmallStep = 0.01f;
constexpr float kRecoveryStep = 0.02f;

// Needs an existing record and does not test for one. UpdateUpgradeCost, UpdateUpgradePanelText,
// CanBuy and UpgradeBtn check dataCtrl before they reach it.
record::DataCtrl& Data() { return *record::DataCtrl::dataCtrl; }

void Message(int n) {
  if (ui::MessageManager::instance) ui::MessageManager::instance->MessageOn(n);
}

// Levels only count purchases; an edited level at the top stays there instead of wrapping.
int NextLevel(int lv) { return record::AddClamped(lv, 1); }

// A missing item manager or a table too short for the index gives the neutral factor 1, so prices
// and speeds stay unscaled.
float RelicFactor(size_t i) {
  const ItemManager* items = ItemManager::instance;
  return items && i < items->relicBuff.size() ? items->relicBuff[i] : 1.0f;
}

int Level(int num) {
  const record::DataCtrl& d = Data();
  switch (num) {
    case 0: return d.playerSpeedLv();
    case 1: return d.playerSprintSpeedLv();
    case 2: return d.playerSprintProbabilityLv();
    case 3: return d.playerMaxHpLv();
    case 4: return d.playerRestoreHpLv();
    case 5: return d.playerSuperSprintSpeedLv();
    default: return d.playerSuperSprintProbabilityLv();
  }
}

// "12.5% -> 12.6%" for a speed factor s, in single precision as the runner uses it.
std::string FactorLine(float s, float relic) {
  // A step of 0.01 is one percentage point before the relic: s = 1.5 reads 150% -> 151% with a
  // relic factor of 1, and 300% -> 302% with a factor of 2.
  return Number(double(s * relic * 100.0f)) + "% -> " + Number(double((s + kSmallStep) * relic * 100.0f)) + "%";
}

// The chance is stored per mille, so p = 125 reads 12.5% -> 12.6%. Adding the 1 after widening to
// double keeps an edited p at the top of the int range from overflowing.
std::string ChanceLine(int p) {
  return ui::FormatGrouped(p * 0.1, 1) + "% -> " + ui::FormatGrouped((double(p) + 1) * 0.1, 1) + "%";
}

// Small amounts keep two decimals because one purchase adds 0.02, which would not show in a whole
// number.
std::string RecoveryAmount(double v, bool small) { return small ? ui::FormatGrouped(v, 2) : Number(v); }

}  // namespace

void UpgradeManager::Start() {
  if (const ui::UIManager* ui = ui::UIManager::instance) {
    BtnWhite = ui->BtnBlue;
    BtnRed = ui->BtnRed;
    BtnYellow = ui->BtnYellow;
  }
  upgradePow = 1.03f;
  upgradeProbabilityPow = 1.07f;
  sprintGemCost = 10;
  UpgradeNameInfoSetting();
  AllBoolFalse();
}

void UpgradeManager::Update(float) {
  if (!UpgradePanel || !UpgradePanel->ActiveInHierarchy()) return;
  // A held button redraws the panel with its purchase; drawing it here as well would
  // only be overwritten. (The frame a hold ends without buying keeps the last drawing.)
  for (int num = 0; num < kRowCount; ++num)
    if (isUpgradeBtnDown(num)) return;
  UpdateUpgradeCost();
}

void UpgradeManager::UpgradeNameInfoSetting() {
  // Sizes the vector before anything indexes it. The entry of the super-sprint speed stays 0,
  // since that row is priced in gems.
  upgradeCost.assign(kRowCount, 0.0);
  UpdateText();
  UpdateUpgradeCost();
}

void UpgradeManager::UpdateText() {
  const std::string super = T(29) + " ";
  // Both lists follow the order of Row, because the drawing picks entries by row number. The last
  // two names put the T(29) word before the ordinary sprint names.
  UpgradeName = {T(13), T(16), T(17), T(14), T(15), super + T(16), super + T(17)};
  UpgradeInfo = {T(209), T(210), T(211), T(212), T(213), T(214), T(215)};
  for (engine::Text* t : LockFrameText)
    if (t) t->text = T(28);
  // Names, units and number words all follow the language.
  for (auto* lines : {&nameLine_, &valueLine_, &priceLine_})
    for (RowLine& line : *lines) line.key.reset();
}

double UpgradeManager::StoredCost(int num) const {
  const record::DataCtrl& d = Data();
  double stored = 0, firstRun = 0;
  switch (num) {
    case 0: stored = d.playerSpeedCost(), firstRun = 10; break;
    case 1: stored = d.playerSprintSpeedCost(), firstRun = 100; break;
    case 2: stored = d.playerSprintProbabilityCost(), firstRun = 100; break;
    case 3: stored = d.playerMaxHpCost(), firstRun = 10; break;
    case 4: stored = d.playerRestoreHpCost(), firstRun = 10; break;
    case 6: stored = d.playerSuperSprintProbabilityCost(), firstRun = 10; break;
    default: return 0;
  }
  // A stored 0 for the sprint speed reads as 100, while a stored 103 stays 103.
  return std::max(stored, firstRun);
}

void UpgradeManager::UpdateUpgradeCost() {
  if (!record::DataCtrl::dataCtrl) return;
  if (upgradeCost.size() != kRowCount) upgradeCost.assign(kRowCount, 0.0);
  // An edited relic level past the top turns the factor negative; a price never pays out.
  const double relic = std::max(0.0, double(RelicFactor(7)));
  // With a stored price of 100 and a relic factor of 0.5 the row costs 50. The record still holds
  // 100, so a later relic change reprices the row without touching it.
  for (int num : {0, 1, 2, 3, 4, 6}) upgradeCost[size_t(num)] = StoredCost(num) * relic;
  UpdateUpgradePanelText();
}

// Tests with >= so that an edited chance above 1000 also counts as complete. The other rows have
// no top and can be bought as long as the money lasts.
bool UpgradeManager::ChanceAtTop(int num) const {
  const record::DataCtrl& d = Data();
  if (num == SprintChance) return d.playerSprintProbability() >= kChanceTop;
  if (num == SuperSprintChance) return d.playerSuperSprintProbability() >= kChanceTop;
  return false;
}

// Rebuilds the text only when the key differs from the one it was made with. The key therefore has
// to hold each number that make prints; one left out would leave an old text on the panel. The
// language is not part of the key, which is why UpdateText resets the keys. The reference returned
// points into the line and changes with its next rebuild.
template <class Make>
const std::string& UpgradeManager::Cached(RowLine& line, std::array<double, 2> key, Make make) {
  if (!line.key || *line.key != key) {
    line.key = key;
    line.text = make();
  }
  return line.text;
}

void UpgradeManager::ValueLines() {
  const record::DataCtrl& d = Data();
  const run::PlayerManager* p = run::PlayerManager::instance;
  // Without a player manager there are no sums to show, so the rows keep their last texts.
  if (!p) return;
  // The relic factor applies to the sprint speed alone; the super-sprint line below passes 1.
  const float sprint = d.playerSprintSpeed(), superSprint = d.playerSuperSprintSpeed(), relic = RelicFactor(1);
  const int chance = d.playerSprintProbability(), superChance = d.playerSuperSprintProbability();
  const std::string lines[kRowCount] = {
      Cached(valueLine_[0], {p->playerSpeedSum, p->speedNextLvSum}, [&] {
        speedCurrentString = text::Speed(p->playerSpeedSum);
        speedNextString = text::Speed(p->speedNextLvSum);
        return speedCurrentString + " -> " + speedNextString;
      }),
      Cached(valueLine_[1], {sprint, relic}, [&] { return FactorLine(sprint, relic); }),
      Cached(valueLine_[2], {double(chance), 0}, [&] { return ChanceLine(chance); }),
      Cached(valueLine_[3], {p->playerMaxHpSum, p->hpNextLvSum},
             [&] { return Number(p->playerMaxHpSum) + " -> " + Number(p->hpNextLvSum); }),
      Cached(valueLine_[4], {p->playerRestoreHpSum, p->restoreHpNextLvSum}, [&] {
        // The current amount picks the format for both sides, so the two stay comparable: going
        // from 9999.99 to 10000.01, both are printed with two decimals.
        const bool small = p->playerRestoreHpSum < 10000.0;
        const std::string perSecond = "/" + T(22);
        return "+" + RecoveryAmount(p->playerRestoreHpSum, small) + perSecond + " -> +" +
               RecoveryAmount(p->restoreHpNextLvSum, small) + perSecond;
      }),
      Cached(valueLine_[5], {superSprint, 0}, [&] { return FactorLine(superSprint, 1.0f); }),
      Cached(valueLine_[6], {double(superChance), 0}, [&] { return ChanceLine(superChance); }),
  };
  for (size_t k = 0; k < kRowCount; ++k)
    if (InfoText02[k]) InfoText02[k]->text = lines[k];
}

void UpgradeManager::Looks() {
  const record::DataCtrl& d = Data();
  const double gold = d.gold();
  const int gem = d.gem();
  for (size_t k = 0; k < kRowCount; ++k) {
    if (!BtnImage[k]) continue;
    // The super-sprint speed is compared with the gems and the other rows with the gold. A
    // completed chance is painted here too and gets its own look later in the same drawing.
    const bool affordable = k == SuperSprintSpeed ? gem >= sprintGemCost : gold >= upgradeCost[k];
    ui::ApplyLook(*BtnImage[k], affordable ? BtnWhite : BtnRed);
  }
}

// Draws the rows in their ordinary form first and then overwrites the completed chances, so the
// order of the steps matters: ValueLines or Looks run after the topped calls would put the
// ordinary line or colour back.
void UpgradeManager::UpdateUpgradePanelText() {
  if (!record::DataCtrl::dataCtrl || upgradeCost.size() != kRowCount) return;
  for (size_t k = 0; k < kRowCount; ++k) {
    if (InfoText01[k] && k < UpgradeInfo.size()) InfoText01[k]->text = UpgradeInfo[k];
    if (NameText[k] && k < UpgradeName.size()) {
      const int lv = Level(int(k));
      NameText[k]->text = Cached(nameLine_[k], {double(lv), 0}, [&] { return UpgradeName[k] + " Lv." + ui::FormatInt(lv); });
    }
  }
  ValueLines();
  for (size_t k = 0; k < kRowCount; ++k) {
    if (!BtnText[k]) continue;
    const double price = k == SuperSprintSpeed ? double(sprintGemCost) : upgradeCost[k];
    BtnText[k]->text = Cached(priceLine_[k], {price, double(k == SuperSprintSpeed)},
                              [&] { return k == SuperSprintSpeed ? ui::FormatInt(sprintGemCost) : Number(price); });
  }
  Looks();
  // The locks all go on first, and the first two come off again only if the sprint chance is at
  // its top in this drawing. If the record falls back below the top, the next drawing locks those
  // rows again.
  for (engine::Object* lock : LcokImage)
    if (lock) lock->SetActive(true);
  // Writes to the panel and not to the cached lines. The next drawing sets the cached texts again,
  // so this has to be repeated in each one.
  auto topped = [this](size_t row) {
    if (InfoText02[row]) InfoText02[row]->text = "100%";
    if (BtnText[row]) BtnText[row]->text = T(216);
    if (BtnImage[row]) ui::ApplyLook(*BtnImage[row], BtnYellow);
  };
  if (ChanceAtTop(SprintChance)) {
    topped(SprintChance);
    for (size_t i = 0; i < 2 && i < LcokImage.size(); ++i)
      if (LcokImage[i]) LcokImage[i]->SetActive(false);
  }
  if (ChanceAtTop(SuperSprintChance)) topped(SuperSprintChance);
}

// Checks against the prices of the last UpdateUpgradeCost. The gem row is decided before the price
// lookup, because its entry in upgradeCost is 0 and would pass with no gold at all.
bool UpgradeManager::CanBuy(int num) const {
  if (num < 0 || num >= kRowCount || !record::DataCtrl::dataCtrl || upgradeCost.size() != kRowCount) return false;
  const record::DataCtrl& d = Data();
  if (num == SuperSprintSpeed) return d.gem() >= sprintGemCost;
  if (ChanceAtTop(num)) return false;
  const double cost = upgradeCost[size_t(num)];
  return std::isfinite(cost) && d.gold() >= cost;
}

void UpgradeManager::UpgradeBtn(int num) {
  if (num < 0 || num >= kRowCount || !record::DataCtrl::dataCtrl) return;
  if (num == SuperSprintSpeed) {
    if (Data().gem() < sprintGemCost) return Message(2);
    BuyWithGems();
  } else {
    // The top is tested before the money, so a player with a full chance and too little gold is
    // told about the chance, not the gold.
    if (ChanceAtTop(num)) return Message(28);
    // An infinite price would leave the gold NaN; no finite gold reaches it anyway.
    if (!CanBuy(num)) return Message(1);
    BuyWithGold(num);
  }
  if (ui::AudioManager::instance) ui::AudioManager::instance->PlayEfx("UpgradeEfx");
  // The sums first, so the rows' current-to-next lines show the step just bought.
  if (run::PlayerManager::instance) run::PlayerManager::instance->AbilitySumUpdate();
  // Reprices the rows and also redraws the panel, which a held button relies on: Update skips its
  // own drawing during a hold.
  UpdateUpgradeCost();
}

// Leaves the balance check to UpgradeBtn. No price is written back, so the next step costs the
// same number of gems.
void UpgradeManager::BuyWithGems() {
  record::DataCtrl& d = Data();
  d.set_gem(d.gem() - sprintGemCost);
  d.set_playerSuperSprintSpeed(d.playerSuperSprintSpeed() + kSmallStep);
  d.set_playerSuperSprintSpeedLv(NextLevel(d.playerSuperSprintSpeedLv()));
}

void UpgradeManager::BuyWithGold(int num) {
  record::DataCtrl& d = Data();
  // With a stored price of 100 and a relic factor of 0.5, 50 gold is taken and the stored price
  // grows to about 103. Growing the scaled price instead would work the relic factor into the
  // record again at each purchase.
  d.set_gold(d.gold() - upgradeCost[size_t(num)]);
  const double price = StoredCost(num);
  const double pow = double(upgradePow), chancePow = double(upgradeProbabilityPow);
  switch (num) {
    case Speed:
      d.set_playerSpeed(d.playerSpeed() + double(kSmallStep));
      d.set_playerSpeedLv(NextLevel(d.playerSpeedLv()));
      d.set_playerSpeedCost(price * pow);
      break;
    case SprintSpeed:
      d.set_playerSprintSpeed(d.playerSprintSpeed() + kSmallStep);
      d.set_playerSprintSpeedLv(NextLevel(d.playerSprintSpeedLv()));
      d.set_playerSprintSpeedCost(price * pow);
      break;
    case SprintChance:
      // Adds one per mille, a tenth of a percent.
      d.set_playerSprintProbability(d.playerSprintProbability() + 1);
      d.set_playerSprintProbabilityLv(NextLevel(d.playerSprintProbabilityLv()));
      // Has to be stored before the handover below, which copies it: a step from 999 to 1000
      // bought at a stored 1000 starts the super-sprint chance at about 1070.
      d.set_playerSprintProbabilityCost(price * chancePow);
      // The super-sprint chance carries on the price curve where the sprint chance ends.
      if (d.playerSprintProbability() == kChanceTop) d.set_playerSuperSprintProbabilityCost(d.playerSprintProbabilityCost());
      break;
    case MaxHp:
      d.set_playerMaxHp(d.playerMaxHp() + 1.0);
      d.set_playerMaxHpLv(NextLevel(d.playerMaxHpLv()));
      d.set_playerMaxHpCost(price * pow);
      break;
    case RestoreHp:
      d.set_playerRestoreHp(d.playerRestoreHp() + double(kRecoveryStep));
      d.set_playerRestoreHpLv(NextLevel(d.playerRestoreHpLv()));
      d.set_playerRestoreHpCost(price * pow);
      break;
    case SuperSprintChance:
      d.set_playerSuperSprintProbability(d.playerSuperSprintProbability() + 1);
      d.set_playerSuperSprintProbabilityLv(NextLevel(d.playerSuperSprintProbabilityLv()));
      d.set_playerSuperSprintProbabilityCost(price * chancePow);
      break;
    default:
      break;
  }
}

bool UpgradeManager::UpdateUpgradeContinue(int num) const { return CanBuy(num); }

void UpgradeManager::AllBoolFalse() {
  for (ui::HoldToRepeat* hold : UpgradeHold)
    if (hold) hold->Release();
}

// A row outside the table or without a wired button counts as not held.
bool UpgradeManager::isUpgradeBtnDown(int num) const {
  return num >= 0 && num < kRowCount && UpgradeHold[size_t(num)] && UpgradeHold[size_t(num)]->isArmed;
}

}  // namespace progress
