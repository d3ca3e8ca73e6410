/*
 * Keeps the item and relic inventory in the key-value store and derives the power factors from it.
 * Start gives the gacha its level table, sizes the arrays and then fills the grade and relic
 * tables. A draw changes a count in three steps: ItemSumGet loads a kind into the shared buffers,
 * the caller edits them, and ItemSumSet writes them back. Counts and worn grades are read from the
 * store again when needed, so the store, not the vectors, holds the valid state.
 */
#include "progress/ItemManager.h"

#include <algorithm>

#include "progress/GachaManager.h"
#include "progress/ItemTalk.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace progress {

namespace {

// The position is the grade index, from worst to best. The letters are also part of the storage
// keys, so renaming one would cut players off from the counts saved under it.
const char* const kGradeLetters[ItemManager::kGradeCount] = {
    "E", "D", "C", "B", "A", "AA", "S", "SS", "R", "RR", "L", "LL", "M",
    "MM", "U", "UU", "Z", "ZZ", "O", "OO", "V", "VV", "X", "XX", "Y", "YY"};
// These words begin the storage keys too, so the spelling has to stay as it is.
const char* const kKindWords[3] = {"hair", "costume", "shose"};
const char* const kWornKeys[3] = {"currentHair", "currentCostume", "currentShose"};

platform::KeyValueStore& Store() { return record::DataCtrl::dataCtrl->Store(); }

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void ItemManager::Start() {
  if (ui::UIManager* ui = ui::UIManager::instance) {
    BtnWhite = ui->BtnWhite;
    BtnYellow = ui->BtnYellow;
    BtnGreen = ui->BtnGreen;
    BtnRed = ui->BtnRed;
    BtnBlue = ui->BtnBlue;
  }
  itemNum = kGradeCount;
  relicNum = kRelicCount;
  // The gacha's level table lives with the items: the levels must be known before the
  // gacha, the runner and the upgrades start.
  if (GachaManager* gacha = GachaManager::instance) {
    gacha->gachaLvSum.assign(size_t(GachaManager::kMaxLevel), 0);
    gacha->GachaLvSumSetting();
    gacha->UpdateGachaLv();
  }
  // Has to come before the two calls that fill the tables, because it resets every entry to its
  // neutral value: 0 for counts and levels, 1.0 for factors.
  AllocateArrays();
  currentItemKind = 0;
  GradeBuffSetting();
  UpdateRelicBuff();
}

void ItemManager::AllocateArrays() {
  // One colour for the first four grades and one for each later pair: 26 grades need 26 / 2 - 1 =
  // 12.
  lvColor.assign(size_t(itemNum / 2 - 1), engine::Color{});
  ItemGrade.assign(size_t(itemNum), "");
  gradeColor.assign(size_t(itemNum), engine::Color{});
  for (auto* counts : {&itemSum, &hairSum, &costumeSum, &shoseSum}) counts->assign(size_t(itemNum), 0);
  for (auto* buffs : {&hairBuff, &costumeBuff, &shoseBuff, &hairItemNumBuff, &costumeItemNumBuff, &shoseItemNumBuff})
    buffs->assign(size_t(itemNum), 1.0f);
  relicSum.assign(size_t(relicNum), 0);
  relicLv.assign(size_t(relicNum), 0);
  relicBuff.assign(size_t(relicNum), 1.0f);
}

void ItemManager::GradeBuffSetting() {
  if (ItemGrade.size() != size_t(kGradeCount)) AllocateArrays();
  for (int g = 0; g < kGradeCount; ++g) ItemGrade[size_t(g)] = kGradeLetters[g];
  static const int kPairColours[12][3] = {{255, 159, 78},  {180, 255, 78},  {78, 170, 255},  {255, 121, 112},
                                          {255, 255, 255}, {201, 133, 245}, {203, 145, 102}, {255, 245, 103},
                                          {134, 255, 232}, {104, 100, 255}, {255, 83, 83},   {115, 255, 47}};
  for (size_t i = 0; i < lvColor.size() && i < 12; ++i)
    lvColor[i] = engine::Color::Rgb(kPairColours[i][0], kPairColours[i][1], kPairColours[i][2]);
  // E to B share the first colour; from A on each pair of grades shares one.
  for (int g = 0; g < kGradeCount; ++g) gradeColor[size_t(g)] = lvColor[size_t(g < 4 ? 0 : g / 2 - 1)];

  hairBuff[0] = shoseBuff[0] = costumeBuff[0] = 1.0f;
  // Each grade builds on the one below, so the loop must run upwards. Hair grows by a fixed 2.5,
  // shoes by a step that itself grows. At grade 1, x is 0.15: shoes get 1.65 and costume 1.65 *
  // 1.15, about 1.9.
  for (int g = 1; g < kGradeCount; ++g) {
    const float x = float(g) * 0.15f;
    hairBuff[size_t(g)] = hairBuff[size_t(g - 1)] * 2.5f;
    shoseBuff[size_t(g)] = shoseBuff[size_t(g - 1)] * (x + 1.5f);
    // Uses the shoes factor of the same grade, so that one has to be computed first.
    costumeBuff[size_t(g)] = shoseBuff[size_t(g)] * (x + 1.0f);
  }
  for (size_t i = 0; i < RelicImage.size() && i < RelicSprite.size(); ++i)
    if (RelicImage[i]) RelicImage[i]->sprite = RelicSprite[i];
}

// Each copy of the worn grade beyond the first adds 10 %: one copy gives 1.0, five give 1.4. A
// count of 0 also gives 1.0 and not less.
static float CountBonus(const std::vector<int>& counts, int worn) {
  const int n = counts[size_t(worn)];
  return n > 1 ? float(n - 1) * 0.1f + 1.0f : 1.0f;
}

void ItemManager::ItemNumBuffSum() {
  HairSumGet();
  hairNumBuff = CountBonus(hairSum, WornGrade(0));
  CostumeSumGet();
  costumeNumBuff = CountBonus(costumeSum, WornGrade(1));
  ShoseSumGet();
  shoseNumBuff = CountBonus(shoseSum, WornGrade(2));
}

void ItemManager::UpdateRelicBuff() {
  relicBuffPow = 0.1f;
  relicBuffForInfo = 10.0f;
  if (relicBuff.size() != size_t(kRelicCount)) relicBuff.assign(size_t(kRelicCount), 1.0f);
  // Relic indices start at 0 here but at 1 in the storage keys, hence i + 1.
  auto level = [](int i) { return float(Store().GetInt(RelicLvKey(i + 1), 0)); };
  // These factors multiply upwards from 1: level 3 gives 1.3, level 0 leaves the value as it is.
  for (int i : {0, 1, 2, 3, 4, 5, 10}) relicBuff[size_t(i)] = relicBuffPow * level(i) + 1.0f;
  // Relics 6 and 7 shrink their factor by 0.001 a level, so level 100 gives 0.9. Relics 8 and 9
  // below start at 0 instead of 1, so at level 0 they are zero, not neutral.
  relicBuff[6] = 1.0f - 0.001f * level(6);
  relicBuff[7] = 1.0f - 0.001f * level(7);
  relicBuff[8] = 0.01f * level(8);
  relicBuff[9] = 0.0005f * level(9);
}

// Kind 0 and grade 0 give "hairSumE". Numbers out of range are clamped to the nearest kind or
// grade, so the tables are never read outside their bounds.
std::string ItemManager::ItemSumKey(int itemKind, int grade) {
  return std::string(kKindWords[std::clamp(itemKind, 0, 2)]) + "Sum" + kGradeLetters[std::clamp(grade, 0, kGradeCount - 1)];
}
std::string ItemManager::RelicSumKey(int relic) { return "relicSum" + TwoDigits(relic); }
std::string ItemManager::RelicLvKey(int relic) { return "relicLv" + TwoDigits(relic); }

void ItemManager::LoadCounts(int itemKind, std::vector<int>& into) {
  into.resize(size_t(kGradeCount));
  // A new player owns one E item of each kind.
  for (int g = 0; g < kGradeCount; ++g) into[size_t(g)] = Store().GetInt(ItemSumKey(itemKind, g), g == 0 ? 1 : 0);
}

void ItemManager::StoreCounts(int itemKind, const std::vector<int>& from) {
  for (int g = 0; g < kGradeCount && g < int(from.size()); ++g) Store().SetInt(ItemSumKey(itemKind, g), from[size_t(g)]);
}

// Kinds 0 to 2 all load into itemSum and overwrite what it held, so changes not yet stored by
// ItemSumSet are lost. Kind 3 fills relicSum and relicLv; any other number does nothing.
void ItemManager::ItemSumGet(int itemKind) {
  if (itemKind >= 0 && itemKind <= 2) {
    LoadCounts(itemKind, itemSum);
  } else if (itemKind == 3) {
    relicSum.resize(size_t(kRelicCount));
    relicLv.resize(size_t(kRelicCount));
    for (int i = 0; i < kRelicCount; ++i) {
      relicSum[size_t(i)] = Store().GetInt(RelicSumKey(i + 1), 0);
      relicLv[size_t(i)] = Store().GetInt(RelicLvKey(i + 1), 0);
    }
  }
}

void ItemManager::ItemSumSet(int itemKind) {
  if (itemKind >= 0 && itemKind <= 2) {
    StoreCounts(itemKind, itemSum);
  } else if (itemKind == 3) {
    // Stops at the shorter of the two vectors, so a call before they are sized writes nothing.
    for (int i = 0; i < kRelicCount && i < int(relicSum.size()) && i < int(relicLv.size()); ++i) {
      Store().SetInt(RelicSumKey(i + 1), relicSum[size_t(i)]);
      Store().SetInt(RelicLvKey(i + 1), relicLv[size_t(i)]);
    }
  }
}

// These three fill a vector per kind, so computing the bonuses does not disturb a draw in progress
// in itemSum.
void ItemManager::HairSumGet() { LoadCounts(0, hairSum); }
void ItemManager::CostumeSumGet() { LoadCounts(1, costumeSum); }
void ItemManager::ShoseSumGet() { LoadCounts(2, shoseSum); }

int ItemManager::currentHair() const { return Store().GetInt(kWornKeys[0], 0); }
int ItemManager::currentCostume() const { return Store().GetInt(kWornKeys[1], 0); }
int ItemManager::currentShose() const { return Store().GetInt(kWornKeys[2], 0); }
void ItemManager::set_currentHair(int grade) { Store().SetInt(kWornKeys[0], grade); }
void ItemManager::set_currentCostume(int grade) { Store().SetInt(kWornKeys[1], grade); }
void ItemManager::set_currentShose(int grade) { Store().SetInt(kWornKeys[2], grade); }

void ItemManager::SetWornGrade(int itemKind, int grade) {
  if (itemKind >= 0 && itemKind <= 2) Store().SetInt(kWornKeys[itemKind], std::clamp(grade, 0, kGradeCount - 1));
}

const std::string& ItemManager::KindSprite(int itemKind, int grade) const {
  // The function returns a reference, so the empty result needs an object that outlives the call.
  static const std::string none;
  const std::vector<std::string>* sprites[3] = {&HairSprite, &CostumeSprite, &ShoseSprite};
  if (itemKind < 0 || itemKind > 2) return none;
  const std::vector<std::string>& list = *sprites[itemKind];
  return grade >= 0 && grade < int(list.size()) ? list[size_t(grade)] : none;
}

int ItemManager::WornGrade(int itemKind) const {
  const int stored = Store().GetInt(kWornKeys[std::clamp(itemKind, 0, 2)], 0);
  // The stored number may lie outside the grades, and callers use the result as an index, so it is
  // clamped on reading as well as in SetWornGrade.
  return std::clamp(stored, 0, kGradeCount - 1);
}

}  // namespace progress
