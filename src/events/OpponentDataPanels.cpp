// The three challenge lists: the plain list in five tabs of ten opponents, the distance
// courses and the water courses, each entry with its reward and a lock frame over the
// start button of every course not yet open.
#include <algorithm>

#include "events/ChallengeHelpers.h"
#include "events/OpponentData.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "ui/ButtonLook.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"

namespace events {

using namespace race_detail;

namespace {

template <class T>
T* At(const std::vector<T*>& list, size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

const std::string& Sprite(const std::vector<std::string>& list, size_t i) {
  static const std::string none;
  return i < list.size() ? list[i] : none;
}

// An amount as the HUD prints it: whole, in the unit words of the language.
std::string Amount(double amount) {
  return ui::UIManager::instance ? ui::UIManager::instance->ChangeNumber(amount) : ui::FormatWhole(amount);
}

// A lock frame shows over every entry at or above the level.
void Lock(engine::Object* frame, size_t entry, int level) {
  if (!frame) return;
  frame->SetActive(true);
  if (int(entry) < level) frame->SetActive(false);
}

double GoldBuff() { return run::PlayerManager::instance ? run::PlayerManager::instance->goldBuffSum : 1.0; }
double ExpBuff() { return run::PlayerManager::instance ? run::PlayerManager::instance->expBuffSum : 1.0; }

}  // namespace

void OpponentData::ChallengeTabChange(int num) {
  if (num >= availableOpponentLimit / 10) return Message(31);
  // A tab below 0 comes only from a miswired button; it opens the first.
  currentChallengeKind = std::max(num, 0);
  UpdateChallengePanel();
  if (Audio()) Audio()->PanelEfx("PanelOnEfx");
}

void OpponentData::UpdateChallengePanel() {
  for (size_t t = 0; t < TabBtnText.size(); ++t) SetText(TabBtnText[t], T(82 + t));
  for (size_t t = 0; t < TabBtnImage.size(); ++t)
    if (TabBtnImage[t]) ui::ApplyLook(*TabBtnImage[t], int(t) == currentChallengeKind ? BtnYellow : BtnWhite);
  const int level = record::DataCtrl::dataCtrl->challegeLv();
  for (size_t i = 0; i < size_t(kTabEntries); ++i) {
    const size_t n = i + size_t(currentChallengeKind) * kTabEntries;
    if (engine::Image* portrait = At(OpponentImage, i)) portrait->sprite = Sprite(OpponentThumnailSprite, n);
    SetText(At(NameText, i), n < OpponentName.size() ? OpponentName[n] : "");
    SetText(At(GoldInfoText, i), Amount(Entry(challengeGoldReward, int(n)) * GoldBuff()));
    SetText(At(ExpInfoText, i), Amount(Entry(challengeExpReward, int(n)) * ExpBuff()));
    SetText(At(BtnText, i), T(87));
    Lock(At(LockFrame, i), n, level);
  }
}

void OpponentData::UpdateDistanceChallengePanel() {
  const int level = record::DataCtrl::dataCtrl->distanceChallegeLv();
  for (size_t i = 0; i < DistanceNameText.size(); ++i) {
    const double goal = Entry(distanceGoal, int(i));
    SetText(DistanceNameText[i], goal < 1000.0 ? ui::FormatWhole(goal) + "m " + T(80)
                                               : Amount(goal / 1000.0) + "km " + T(80));
    SetText(At(DistanceGoldRewardText, i), Amount(Entry(distanceChallengeGoldReward, int(i)) * GoldBuff()));
    SetText(At(DistanceExpRewardText, i), Amount(Entry(distanceChallengeExpReward, int(i)) * ExpBuff()));
    SetText(At(DistanceBtnText, i), T(81));
    // The first course is always open; its frame is left as the scene has it.
    if (i >= 1) Lock(At(DistanceLockFrame, i), i, level);
  }
}

void OpponentData::UpdateWaterChallengePanel() {
  const int level = record::DataCtrl::dataCtrl->waterChallegeLv();
  for (size_t i = 0; i < WaterDistanceNameText.size(); ++i) {
    SetText(WaterDistanceNameText[i], Amount(Entry(waterDistanceGoal, int(i)) / 1000.0) + "km " + T(80));
    SetText(At(WaterDistanceGemRewardText, i), std::to_string(waterChallengeGemReward));
    // Beaten courses say so; the current course and those above it can be started.
    SetText(At(WaterDistanceBtnText, i), T(int(i) >= level - 1 ? 81 : 245));
    if (i >= 1) Lock(At(WaterDistanceLockFrame, i), i, level);
  }
}

}  // namespace events
