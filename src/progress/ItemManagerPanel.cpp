// The item panel's per-frame redraw: tabs, the combine-all button and the 26 grade rows.
#include <algorithm>

#include "progress/ItemManager.h"
#include "progress/ItemTalk.h"
#include "record/DataCtrl.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"

namespace progress {

namespace {

// An index past the list gives null just like an empty slot, so a row whose widgets were not all
// assigned is drawn in part instead of reading out of range.
template <class T>
T* At(const std::vector<T*>& list, int i) {
  return i >= 0 && i < int(list.size()) ? list[size_t(i)] : nullptr;
}

// The shown buff as text: one decimal with thousands commas below 10000, the unit
// notation above.
std::string BuffText(float buff) {
  if (buff < 10000.0f) return ui::FormatGrouped(double(buff), 1);
  return ui::UIManager::instance ? ui::UIManager::instance->ChangeNumber(double(buff)) : ui::FormatWhole(double(buff));
}

}  // namespace

void ItemManager::TapBtnUpdate() {
  bool any = false;
  if (currentItemKind == 3) {
    const int playerLv = record::DataCtrl::dataCtrl->playerLv();
    // Only spare copies count: a relic with one copy left, or one already at the player's level,
    // offers nothing to refine. This is the same condition that RefineAll loops on.
    for (size_t i = 0; i < relicSum.size() && i < relicLv.size(); ++i) any = any || (relicSum[i] > 1 && relicLv[i] < playerLv);
  } else {
    // The top grade is left out because there is no grade above it to combine into.
    for (int g = 0; g < kGradeCount - 1 && g < int(itemSum.size()); ++g) any = any || itemSum[size_t(g)] >= 5;
  }
  if (CombineAllBtnText) CombineAllBtnText->text = talk::T(currentItemKind == 3 ? 49 : 48);
  talk::Look(CombineAllBtnImage, nullptr, any ? BtnGreen : BtnRed);
  for (int k = 0; k < 4; ++k) {
    if (TabBtnText[size_t(k)]) TabBtnText[size_t(k)]->text = talk::T(size_t(42 + k));
    talk::Look(TabBtnImage[size_t(k)], TabBtnText[size_t(k)], k == currentItemKind ? BtnYellow : BtnWhite);
  }
}

void ItemManager::UpdatePanel() {
  // The relic tab's kind 3 would run past the three-entry tables below, so the kind is held to 0
  // to 2.
  const int kind = std::clamp(currentItemKind, 0, 2);
  const std::vector<float>* buffs[3] = {&hairBuff, &costumeBuff, &shoseBuff};
  std::vector<float>* shown[3] = {&hairItemNumBuff, &costumeItemNumBuff, &shoseItemNumBuff};
  std::string* shownText[3] = {&hairBuffString, &costumeBuffString, &shoseBuffString};
  currentEquipItem = WornGrade(kind);
  itemEffect = kind == 0 ? talk::T(18) + "," + talk::T(21) : kind == 1 ? talk::T(14) + "," + talk::T(15) : talk::T(13);
  for (int i = 0; i < kGradeCount && i < int(itemSum.size()); ++i) {
    const int n = itemSum[size_t(i)];
    const float b = (*buffs[kind])[size_t(i)];
    float& buff = (*shown[kind])[size_t(i)];
    // Each copy beyond the first adds a tenth of the grade's base buff. With b = 2 and n = 6 this
    // gives 2 + 2 * 5 * 0.1 = 3, while zero or one copy shows the plain 2.
    buff = n >= 2 ? b + b * float(n - 1) * 0.1f : b;
    *shownText[kind] = BuffText(buff);

    engine::Image* picture = At(ItemImage, i);
    if (picture) picture->sprite = KindSprite(kind, i);
    const bool owned = n >= 1;
    if (picture) picture->color = owned ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    if (engine::Image* bg = At(ItemBgImage, i)) bg->color = owned ? gradeColor[size_t(i)] : engine::Color::Rgb(128, 128, 128);
    if (engine::Text* grade = At(GradeText, i)) {
      grade->text = ItemGrade[size_t(i)];
      grade->color = owned ? engine::Color{1, 1, 1, 1} : engine::Color::Rgb(128, 128, 128);
    }
    // The kind's buff string is rewritten for each row, so it must be used here, before the next
    // row replaces it. An unowned grade hides its effect behind a question mark.
    if (engine::Text* info = At(InfoText, i)) info->text = owned ? itemEffect + "\nx" + *shownText[kind] + talk::T(25) : "?";
    if (engine::Text* num = At(NumText, i)) num->text = "x " + ui::FormatInt(n);

    engine::Text* equipCaption = At(EquipBtnText, i);
    const bool worn = i == currentEquipItem;
    if (equipCaption) equipCaption->text = talk::T(worn ? 217 : 47);
    // Worn is tested before owned, so the worn grade stays yellow even when combining has used up
    // its last copy.
    talk::Look(At(EquipBtnImage, i), equipCaption, worn ? BtnYellow : owned ? BtnBlue : BtnRed);
    engine::Text* combineCaption = At(CombineBtnText, i);
    if (combineCaption) combineCaption->text = talk::T(46);
    talk::Look(At(CombineBtnImage, i), combineCaption, n > 4 ? BtnGreen : BtnRed);
  }
  itemPages.Show(kGradeCount);
}

}  // namespace progress
