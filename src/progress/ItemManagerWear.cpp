// Wearing and combining items, and the tab the item panel shows.
#include <algorithm>

#include "progress/ItemManager.h"
#include "progress/ItemTalk.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "ui/PanelOnOffManager.h"
#include "record/SaturatingInt.h"

namespace progress {

namespace {
// Messages repeated within one press show nothing new; past this many a huge hand-edited
// count would only spend time on them.
constexpr int kMessagesPerPress = 64;
}  // namespace

void ItemManager::Update(float) {
  if (!ItemPanelShown()) return;
  TapBtnUpdate();
  // ItemPanelShown has already checked this instance, so it is used below without another null
  // test.
  ui::PanelOnOffManager* panels = ui::PanelOnOffManager::instance;
  // UpdatePanel draws the counts as last loaded by an opening, a tab change or a button press,
  // while UpdateRelicPanel loads its own each time.
  if (panels->ItemPanel[0] && panels->ItemPanel[0]->ActiveSelf()) UpdatePanel();
  else if (panels->ItemPanel[1] && panels->ItemPanel[1]->ActiveSelf()) UpdateRelicPanel();
}

bool ItemManager::ItemPanelShown() const {
  return ui::PanelOnOffManager::instance && ui::PanelOnOffManager::instance->IsShown(ui::PanelOnOffManager::ItemsAndRelics);
}

void ItemManager::PanelOpened() {
  ItemCallIconCheck();
  ItemSumGet(currentItemKind);
  const bool relics = currentItemKind == 3;
  if (ui::PanelOnOffManager* panels = ui::PanelOnOffManager::instance) {
    if (panels->ItemPanel[0]) panels->ItemPanel[0]->SetActive(!relics);
    if (panels->ItemPanel[1]) panels->ItemPanel[1]->SetActive(relics);
  }
  if (relics) {
    UpdateRelicPanel();
  } else {
    // The page is chosen before UpdatePanel, which ends by showing the current page.
    itemPages.ShowRow(WornGrade(currentItemKind), kGradeCount);
    UpdatePanel();
  }
}

void ItemManager::TabChange(int num) {
  // An unknown tab is ignored without a sound and the current tab stays. A valid one is only
  // selected and loaded here, and the rows are redrawn by the next Update.
  if (num < 0 || num > 3) return;
  currentItemKind = num;
  ItemSumGet(num);
  if (ui::PanelOnOffManager* panels = ui::PanelOnOffManager::instance) {
    if (panels->ItemPanel[0]) panels->ItemPanel[0]->SetActive(num != 3);
    if (panels->ItemPanel[1]) panels->ItemPanel[1]->SetActive(num == 3);
  }
  // A tab opens on the page of the grade the runner wears.
  if (num != 3) itemPages.ShowRow(WornGrade(num), kGradeCount);
  talk::PanelSound();
}

void ItemManager::PageBtn(int step) {
  // Relic paging counts only the rows now on show, so a locked sprint relic does not add to the
  // pages.
  const bool moved = currentItemKind == 3 ? relicPages.Step(step, ShownRelicRows()) : itemPages.Step(step, kGradeCount);
  if (moved) talk::PanelSound();
  else talk::Refuse();
}

void ItemManager::AfterItemChange() {
  if (run::PlayerManager* runner = run::PlayerManager::instance) {
    runner->AbilitySumUpdate();
    runner->PlayerSpriteUpdate();
  }
}

void ItemManager::EquipItem(int num) {
  if (currentItemKind < 0 || currentItemKind > 2 || num < 0 || num >= kGradeCount) return talk::Refuse();
  ItemSumGet(currentItemKind);
  // Wearing needs at least one copy but does not use it up, so the counts are not stored again
  // afterwards.
  if (itemSum[size_t(num)] < 1) return talk::Refuse();
  SetWornGrade(currentItemKind, num);
  ItemCallIconCheck();
  AfterItemChange();
  talk::Efx("SelectEfx");
}

// Judges the counts already in memory without loading them, so a caller that needs current values
// runs ItemSumGet first, as CombineItem does. The grade above must also have room for one more.
bool ItemManager::CanCombine(int num) const {
  return currentItemKind >= 0 && currentItemKind <= 2 && num >= 0 && num < kGradeCount - 1 &&
         size_t(num + 1) < itemSum.size() && itemSum[size_t(num)] >= 5 && record::AddFits(itemSum[size_t(num + 1)], 1);
}

void ItemManager::CombineItem(int num) {
  if (currentItemKind < 0 || currentItemKind > 2 || num < 0) return talk::Refuse();
  // The top grade gets a message of its own, where the other failed conditions only play the
  // refusal sound.
  if (num >= itemNum - 1) return talk::Message(9);
  // The shown kind is read afresh: a draw or the test key may have changed it.
  ItemSumGet(currentItemKind);
  if (!CanCombine(num)) return talk::Refuse();
  // Five copies become one of the next grade: counts of 7 and 2 turn into 2 and 3.
  itemSum[size_t(num)] -= 5;
  itemSum[size_t(num + 1)] += 1;
  // Combining can raise the worn grade but never lowers it. A runner in grade 6 who combines grade
  // 2 keeps grade 6.
  if (WornGrade(currentItemKind) < num + 1) {
    SetWornGrade(currentItemKind, num + 1);
    ItemCallIconCheck();
  }
  talk::Efx("RefineSuccess");
  ItemSumSet(currentItemKind);
  AfterItemChange();
}

void ItemManager::CombineAllBtn() {
  if (currentItemKind == 3) return RefineAll();
  if (currentItemKind < 0 || currentItemKind > 2) return;
  ItemSumGet(currentItemKind);
  int messages = 0;
  // Going upward lets new items take part at once: counts of 25, 0, 0 become 0, 5, 0 and then 0,
  // 0, 1 in one press. Going downward would need further presses.
  for (int i = 0; i < kGradeCount - 1; ++i) {
    int& here = itemSum[size_t(i)];
    int& next = itemSum[size_t(i + 1)];
    // All combines of a grade at once; the grade above then takes part in the same pass.
    const int combines = std::min(here / 5, record::RoomAbove(next));
    // Nothing is combined with fewer than five copies or with no room above. When the room is what
    // limits it, the copies that did not fit stay in their grade.
    if (combines <= 0) continue;
    here -= 5 * combines;
    next += combines;
    // The same rule as in CombineItem, since i >= worn means worn < i + 1. A long chain can
    // therefore raise the worn grade several times in one press.
    if (i >= WornGrade(currentItemKind)) {
      SetWornGrade(currentItemKind, i + 1);
      ItemCallIconCheck();
    }
    // One message is sent per combine until the limit, which is shared by all grades of the press.
    for (int m = 0; m < combines && messages < kMessagesPerPress; ++m, ++messages) talk::Message(10);
  }
  ItemSumSet(currentItemKind);
  AfterItemChange();
}

// Lights a kind's badge when the player owns a higher grade than the one worn. It loads the counts
// of all three kinds itself, so it does not depend on the open tab.
void ItemManager::ItemCallIconCheck() {
  for (engine::Object* badge : CallIconItem)
    if (badge) badge->SetActive(false);
  HairSumGet();
  CostumeSumGet();
  ShoseSumGet();
  const std::vector<int>* counts[3] = {&hairSum, &costumeSum, &shoseSum};
  for (int kind = 0; kind < 3; ++kind) {
    const int worn = WornGrade(kind);
    bool better = false;
    // The search starts just above the worn grade: with grade 3 worn, a single copy of grade 7 is
    // enough. Lower grades and spare copies of the worn grade do not count.
    for (int g = worn + 1; g < kGradeCount; ++g) better = better || (*counts[kind])[size_t(g)] >= 1;
    if (CallIconItem[size_t(kind)]) CallIconItem[size_t(kind)]->SetActive(worn < kGradeCount - 1 && better);
  }
}

}  // namespace progress
