/*
 * Runs a set of achievement ladders: each line compares a counter in the saved record with a
 * stored threshold, and a claim raises that threshold and pays gems. IsClaimable decides for the
 * button looks, the claim and UpdateAchieveContinue alike, so the three agree. Counters and
 * thresholds live in DataCtrl, which must exist before the threshold getters are called because
 * they dereference it unchecked. The display strings are kept here, and UpdateAchievePanelText
 * rebuilds them before ProgressText reads them.
 */
#include "progress/AchieveManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "events/OpponentData.h"
#include "progress/ProgressText.h"
#include "record/DataCtrl.h"
#include "record/SaturatingInt.h"
#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/HoldToRepeat.h"
#include "ui/MessageManager.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"

namespace progress {

AchieveManager* AchieveManager::instance = nullptr;

namespace {

using text::Number;
using text::T;

const record::DataCtrl& Data() { return *record::DataCtrl::dataCtrl; }

// Counts stop at the top of their type instead of wrapping into a negative number.
// Every line's counter against its threshold; "more than" for the two race ladders,
// whose counters stand one past the last race won.
bool Reached(int counter, int threshold) { return counter >= threshold && threshold < INT_MAX; }

// The additions saturate one by one, so a huge total stays at the top of int and cannot turn
// negative and fall below its threshold.
int DrawCount(const record::DataCtrl& d) {
  using record::AddClamped;
  return AddClamped(AddClamped(AddClamped(d.hairGachaSum(), d.costumeGachaSum()), d.shoseGachaSum()), d.gachaRelicSum());
}

// Returns a pointer into the table, or null when it is empty. An index outside is pulled to the
// nearest end: index 9 in a table of 5 gives the last entry.
template <class V>
const typename V::value_type* Entry(const V& table, int index) {
  if (table.empty()) return nullptr;
  return &table[size_t(std::clamp(index, 0, int(table.size()) - 1))];
}

}  // namespace

void AchieveManager::Awake() { instance = this; }

// Clears the pointer only if it is still this object, so a newer manager that has taken over in
// Awake stays registered.
void AchieveManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AchieveManager::Start() {
  if (const ui::UIManager* ui = ui::UIManager::instance) {
    OnImage = ui->BtnBlue;
    OffImage = ui->BtnRed;
    CompleteImage = ui->BtnYellow;
  }
  // The base step of the distance ladder, P in NextTotalDistance.
  achieveTotalDistancePow = 10000;
  rewardGem = 10;
  for (size_t k = 0; k < kLineCount; ++k)
    if (BtnText[k]) BtnText[k]->text = "x " + ui::FormatInt(RewardOf(int(k)));
  AllBoolFalse();
}

void AchieveManager::Update(float) {
  if (AchievePanel && AchievePanel->ActiveInHierarchy()) UpdateAchievePanelText();
}

// These getters put a floor under the stored thresholds, so a record holding 0 starts at the first
// rung: level 2, distance 100, 600 seconds of play. The floor is not written back; the record
// changes when a claim stores the next rung.
int AchieveManager::achieveLv() const { return std::max(Data().achieveLv(), 2); }
double AchieveManager::achieveTotalDistance() const { return std::max(Data().achieveTotalDistance(), 100.0); }
int AchieveManager::achieveChallengeLv() const { return std::max(Data().achieveChallengeLv(), 1); }
int AchieveManager::achieveGachaSum() const { return std::max(Data().achieveGachaSum(), 10); }
int AchieveManager::achieveAdsSum() const { return std::max(Data().achieveAdsSum(), 10); }
int AchieveManager::achievePlayTime() const { return std::max(Data().achievePlayTime(), 600); }
int AchieveManager::achieveRefineSum() const { return std::max(Data().achieveRefineSum(), 10); }
int AchieveManager::achieveDistanceChallengeLv() const { return std::max(Data().achieveDistanceChallengeLv(), 1); }

// Most lines are met on reaching the threshold, but the two race lines need the counter past it:
// with threshold 3, a counter of 3 is not enough and 4 is. A threshold that has saturated at
// INT_MAX is never reached, which ends that ladder instead of paying for the same rung again.
bool AchieveManager::IsClaimable(int num) const {
  if (!record::DataCtrl::dataCtrl) return false;
  const record::DataCtrl& d = Data();
  switch (num) {
    case Level: return Reached(d.playerLv(), achieveLv());
    case TotalDistance: return d.totalDistance() >= achieveTotalDistance();
    case Rivals: return d.challegeLv() > achieveChallengeLv();
    // Adds up the live draw counters, since the stored gachaSum is refreshed only while the panel
    // updates.
    case GachaDraws: return Reached(DrawCount(d), achieveGachaSum());
    case Videos: return Reached(d.adsSum(), achieveAdsSum());
    case PlayTime: return Reached(d.playTime(), achievePlayTime());
    case Refines: return Reached(d.refineSum(), achieveRefineSum());
    case DistanceCourses: return d.distanceChallegeLv() > achieveDistanceChallengeLv();
    default: return false;
  }
}

// Doubling up to the base step P, then adding the power of ten (times P) just below the
// threshold. The powers and their products are single precision, as the ladder was
// first written: from 10^38 on they are infinite, and the threshold grows by 10^38.
double AchieveManager::NextTotalDistance(double threshold) const {
  const float p = float(achieveTotalDistancePow);
  // With P = 10000 the rungs run 100, 200, 400 and so on to 6400, and then 10000, because the
  // doubled 12800 is cut to P.
  if (threshold < double(p)) {
    const double doubled = threshold + threshold;
    return doubled >= double(p) ? double(p) : doubled;
  }
  const float bases[] = {p, p * 1e30f, p * 1e30f * 1e30f, p * 1e30f * 1e30f * 1e30f};
  for (float base : bases) {
    // The first k that fits gives the decade. With P = 10000, a threshold of 20000 is below 10 *
    // P, so it grows by P to 30000; at 100000 the test k = 1 fails and k = 2 adds 10 * P, giving
    // 200000.
    for (int k = 1; k <= 30; ++k) {
      if (threshold < double(std::pow(10.0f, float(k)) * base))
        return threshold + double(std::pow(10.0f, float(k - 1)) * base);
    }
  }
  // Reached by an infinite threshold, which has no higher rung; a finite one is below the infinite
  // steps and has returned already.
  return threshold;
}

// Each step starts from the floored getter, not the raw stored value, so the first claim on a new
// record moves from the first rung to the second.
void AchieveManager::AdvanceThreshold(int num) {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  switch (num) {
    case Level: d.set_achieveLv(record::AddClamped(achieveLv(), 1)); break;
    case TotalDistance: d.set_achieveTotalDistance(NextTotalDistance(achieveTotalDistance())); break;
    // Needs no clamp: a claim requires the counter to be above the threshold, so adding one takes
    // it at most up to the counter.
    case Rivals: d.set_achieveChallengeLv(achieveChallengeLv() + 1); break;
    case GachaDraws: d.set_achieveGachaSum(record::AddClamped(achieveGachaSum(), 10)); break;
    case Videos: d.set_achieveAdsSum(record::AddClamped(achieveAdsSum(), 10)); break;
    case PlayTime: {
      const int t = achievePlayTime();
      // The goals run 600, 1800, 3600 seconds and then one hour more each time, so 7200 follows
      // 3600.
      d.set_achievePlayTime(t == 600 ? 1800 : t == 1800 ? 3600 : record::AddClamped(t, 3600));
      break;
    }
    case Refines: d.set_achieveRefineSum(record::AddClamped(achieveRefineSum(), 10)); break;
    case DistanceCourses: d.set_achieveDistanceChallengeLv(achieveDistanceChallengeLv() + 1); break;
    default: break;
  }
}

// Pays one rung per call, even when the counter is several rungs ahead. A player at level 5 with
// threshold 2 can claim four times, at 2, 3, 4 and 5, before the threshold of 6 refuses.
void AchieveManager::GetAchieveRewardBtn(int num) {
  if (num < 0 || num >= kLineCount || !record::DataCtrl::dataCtrl) return;
  if (!IsClaimable(num)) {
    if (ui::AudioManager::instance) ui::AudioManager::instance->PlayEfx("BtnNo01Efx");
    return;
  }
  // The threshold moves on before the gems are paid, so the next call is judged against the new
  // rung.
  AdvanceThreshold(num);
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  d.set_gem(record::AddClamped(d.gem(), RewardOf(num)));
  if (ui::MessageManager::instance) ui::MessageManager::instance->MessageOn(14);
}

bool AchieveManager::UpdateAchieveContinue(int num) const { return IsClaimable(num); }

void AchieveManager::AllBoolFalse() {
  for (ui::HoldToRepeat* hold : AchieveHold)
    if (hold) hold->Release();
}

// The range test comes first because num indexes the array; a line without a hold component counts
// as not pressed.
bool AchieveManager::isAchieveBtnDown(int num) const {
  return num >= 0 && num < kLineCount && AchieveHold[size_t(num)] && AchieveHold[size_t(num)]->isArmed;
}

std::string AchieveManager::CountText(int counter, int threshold) const {
  return Number(counter) + T(26) + " / " + Number(threshold) + T(26);
}

// The first two goals are shown in minutes, later ones in hours. With 5400 seconds played and a
// goal of 7200, the parts are 5400 / 3600 = 1 hour, 5400 % 3600 / 60 = 30 minutes, and a goal of 2
// hours.
std::string AchieveManager::PlayTimeText() const {
  const int played = Data().playTime(), goal = achievePlayTime();
  const std::string minutes = ui::FormatInt(played / 60) + T(23);
  if (goal == 600) return minutes + " / 10" + T(23);
  if (goal == 1800) return minutes + " / 30" + T(23);
  return ui::FormatInt(played / 3600) + T(24) + " " + ui::FormatInt(played % 3600 / 60) + T(23) + " / " +
         ui::FormatInt(goal / 3600) + T(24);
}

std::string AchieveManager::ProgressText(int num) const {
  const record::DataCtrl& d = Data();
  const events::OpponentData* courses = events::OpponentData::instance;
  switch (num) {
    case Level: return T(152) + ": Lv." + ui::FormatInt(achieveLv());
    case TotalDistance: return totalDistanceString + " / " + achieveTotalDistanceString;
    case Rivals: {
      if (!courses || d.challegeLv() >= courses->availableOpponentLimit) return T(249);
      // Thresholds count from 1 and the table from 0, so threshold 1 names the first opponent.
      const std::string* name = Entry(courses->OpponentName, achieveChallengeLv() - 1);
      return T(157) + ": " + (name ? *name : "");
    }
    case GachaDraws: return CountText(d.gachaSum(), achieveGachaSum());
    case Videos: return CountText(d.adsSum(), achieveAdsSum());
    case PlayTime: return PlayTimeText();
    case Refines: return CountText(d.refineSum(), achieveRefineSum());
    case DistanceCourses:
      if (!courses || d.distanceChallegeLv() >= courses->availableDistanceLimit) return T(250);
      return T(155) + ": " + achieveDistanceChallengeLvString;
    default: return "";
  }
}

void AchieveManager::ButtonLooks() {
  for (size_t k = 0; k < kLineCount; ++k)
    if (BtnImage[k]) ui::ApplyLook(*BtnImage[k], IsClaimable(int(k)) ? OnImage : OffImage);
  const events::OpponentData* courses = events::OpponentData::instance;
  if (!courses) return;
  const record::DataCtrl& d = Data();
  // Applied after the loop above, so that a finished race ladder's look replaces the on or off
  // look just set.
  auto complete = [this](size_t k) {
    if (BtnImage[k]) ui::ApplyLook(*BtnImage[k], CompleteImage);
    if (BtnText[k]) BtnText[k]->text = T(247);
  };
  if (d.challegeLv() >= courses->availableOpponentLimit) complete(Rivals);
  if (d.distanceChallegeLv() >= courses->availableDistanceLimit) complete(DistanceCourses);
}

void AchieveManager::UpdateAchievePanelText() {
  if (!record::DataCtrl::dataCtrl) return;
  // Indexed by line number, so the order must match the line constants; the text ids themselves
  // are not in sequence.
  static const size_t kTitle[kLineCount] = {151, 153, 156, 159, 160, 161, 158, 154};
  for (size_t k = 0; k < kLineCount; ++k)
    if (NameText[k]) NameText[k]->text = T(kTitle[k]);
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // A stored copy of the four draw counters; written only when it moved.
  if (const int draws = DrawCount(d); d.gachaSum() != draws) d.set_gachaSum(draws);
  // The strings and the stored draw count have to be fresh before the ProgressText loop below,
  // which reads them instead of working them out again.
  totalDistanceString = text::RunDistance(d.totalDistance());
  achieveTotalDistanceString = text::Goal(achieveTotalDistance());
  if (const events::OpponentData* courses = events::OpponentData::instance) {
    const double* goal = Entry(courses->distanceGoal, achieveDistanceChallengeLv() - 1);
    achieveDistanceChallengeLvString = goal ? text::Goal(*goal) : "";
  }
  for (size_t k = 0; k < kLineCount; ++k)
    if (InfoText[k]) InfoText[k]->text = ProgressText(int(k));
  ButtonLooks();
}

}  // namespace progress
