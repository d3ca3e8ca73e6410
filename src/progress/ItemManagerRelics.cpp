// Refining relics, one attempt at a time or all spare copies at once, and the relic tab.
#include <algorithm>

#include "progress/ItemManager.h"
#include "progress/ItemTalk.h"
#include "record/DataCtrl.h"
#include "platform/Services.h"
#include "run/PlayerManager.h"
#include "ui/NumberFormat.h"
#include "record/SaturatingInt.h"

namespace progress {

namespace {

// Limits the messages, not the work: RefineAll goes on rolling and spending copies after this many
// have been shown.
constexpr int kMessagesPerPress = 64;

int PlayerLv() { return record::DataCtrl::dataCtrl->playerLv(); }

// One attempt: a roll of 1 to 100 against the chance of the level before it.
bool RefineRoll(engine::Behaviour& owner, int level) {
  const int r = platform::Services(owner).random->Range(1, 101);
  // With a chance of 50 the rolls 1 to 50 succeed and 51 to 100 fail. A chance of 0 or less never
  // succeeds, since the lowest roll is 1.
  return ItemManager::RefineChance(level) >= r;
}

void CountRefine() {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  d.set_refineSum(record::AddClamped(d.refineSum(), 1));
}

}  // namespace

// The integer division makes the chance fall in steps of 5 for every 100 levels: levels 0 to 99
// give 50, level 250 gives 50 - 5 * 2 = 40, and level 1000 gives 0. A negative level counts as 0.
int ItemManager::RefineChance(int level) { return 50 - 5 * (std::max(level, 0) / 100); }

bool ItemManager::CanRefine(int num) const {
  return num >= 0 && num < kRelicCount && size_t(num) < relicLv.size() && relicLv[size_t(num)] < PlayerLv() &&
         relicSum[size_t(num)] >= 2;
}

void ItemManager::RefineRelicBtn(int num) {
  if (num < 0 || num >= kRelicCount) return talk::Refuse();
  // The stored counts and levels are loaded first, so the checks and the spending below work on
  // current values.
  ItemSumGet(3);
  if (relicLv[size_t(num)] >= PlayerLv()) return talk::Message(28);
  if (relicSum[size_t(num)] < 2) return talk::Refuse();
  const int level = relicLv[size_t(num)];
  const bool success = RefineRoll(*this, level);
  // The copy is spent whether or not the roll succeeded. The check for two copies above means that
  // one is left afterwards.
  relicSum[size_t(num)] -= 1;
  if (success) relicLv[size_t(num)] = level + 1;
  // Storing has to come before the redraw, because UpdateRelicPanel begins by loading the relics
  // again.
  ItemSumSet(3);
  UpdateRelicPanel();
  if (success) {
    // A failed attempt changes no level, so the ability sums are refreshed on success only.
    if (run::PlayerManager::instance) run::PlayerManager::instance->AbilitySumUpdate();
    talk::Message(25);
  } else {
    talk::Message(26);
  }
  CountRefine();
}

void ItemManager::RefineAll() {
  ItemSumGet(3);
  const int playerLv = PlayerLv();
  int messages = 0;
  for (int i = 0; i < kRelicCount; ++i) {
    int& count = relicSum[size_t(i)];
    int& level = relicLv[size_t(i)];
    // Every pass spends one copy, so the loop ends even if each roll fails. With 4 copies at level
    // 10 and a player level of 12, it makes at most 3 attempts and stops early after two
    // successes.
    while (level < playerLv && count > 1) {
      const bool success = RefineRoll(*this, level);
      count -= 1;
      if (success) level += 1;
      CountRefine();
      // The counter runs across all relics of the press and does not start again for each one.
      if (messages++ < kMessagesPerPress) talk::Message(10);
    }
  }
  // count and level refer straight into the loaded lists, so one store after the loop saves the
  // results of every relic.
  ItemSumSet(3);
  AfterItemChange();
}

int ItemManager::ShownRelicRows() const {
  // The sprint relic is the last entry and shows only once the sprint chance is maxed.
  return record::DataCtrl::dataCtrl->playerSprintProbability() > 999 ? kRelicCount : kRelicCount - 1;
}

std::string ItemManager::RelicInfo(int relic) const {
  using talk::T;
  if (relic < 0 || relic >= kRelicCount || size_t(relic) >= relicLv.size()) return "";
  const int level = relicLv[size_t(relic)];
  // With relicBuffForInfo at its initial 10, level 7 reads as +70%. The saving below grows by 0.1
  // a level, so the same level reads as -0.7%.
  const std::string growth = "\n+" + ui::FormatFloatShort(relicBuffForInfo * float(level)) + "%";
  const std::string saving = "\n-" + ui::FormatFixed(double(0.1f * float(level)), 1) + "%";
  // The upgrade rows' titles: speed, sprint speed, stamina, recovery, super-sprint speed.
  switch (relic) {
    case 0: return T(13) + growth;
    case 1: return T(16) + growth;
    case 2: return T(14) + growth;
    case 3: return T(15) + growth;
    case 4: return T(20) + growth;
    case 5: return T(21) + growth;
    case 6: return T(51) + saving;
    case 7: return T(52) + saving;
    case 8: return T(53) + " " + T(13) + "\n+" + ui::FormatInt(level) + "%";
    case 9: return T(53) + " " + T(51) + saving;
    // The range check at the top leaves only relic 10, the sprint relic, for this branch.
    default: return T(29) + " " + T(16) + growth;
  }
}

void ItemManager::UpdateRelicPanel() {
  ItemSumGet(3);
  const int playerLv = PlayerLv();
  for (int i = 0; i < kRelicCount; ++i) {
    const size_t k = size_t(i);
    const int count = relicSum[k], level = relicLv[k];
    if (k < RelicImage.size() && RelicImage[k])
      RelicImage[k]->color = count != 0 ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    if (k < RelicLvText.size() && RelicLvText[k]) RelicLvText[k]->text = "Lv." + ui::FormatInt(level);
    if (k < RelicNumText.size() && RelicNumText[k]) RelicNumText[k]->text = "x" + ui::FormatGrouped(double(count));
    if (k < RelicInfoText.size() && RelicInfoText[k]) RelicInfoText[k]->text = RelicInfo(i);
    engine::Text* caption = k < RelicRefineBtnText.size() ? RelicRefineBtnText[k] : nullptr;
    engine::Image* look = k < RelicRefineBtnImage.size() ? RelicRefineBtnImage[k] : nullptr;
    // The player's level is the cap for refining. At the cap the button turns yellow with its own
    // caption, however many copies are left.
    if (level < playerLv) {
      if (caption) caption->text = talk::T(1) + "\n(" + ui::FormatFloatShort(float(RefineChance(level))) + "%)";
      talk::Look(look, caption, count > 1 ? BtnBlue : BtnRed);
    } else {
      if (caption) caption->text = talk::T(54);
      talk::Look(look, caption, BtnYellow);
    }
  }
  if (RefineInfoText) RefineInfoText->text = talk::T(50);
  relicPages.Show(ShownRelicRows());
  // Follows the paging call so that hiding the locked sprint relic has the last word on its row.
  if (!SprintRelic.empty() && SprintRelic[0] && ShownRelicRows() < kRelicCount) SprintRelic[0]->SetActive(false);
}

}  // namespace progress
