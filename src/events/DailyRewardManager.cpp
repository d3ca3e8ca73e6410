/*
 * Pays two rewards for returning. At start a stored quit time becomes time away and, if that is
 * long enough, gold and experience offered in a panel; the quit routine writes that stamp. The
 * attendance panel opens only once the time source has answered, and the answer's date decides
 * whether today's gems were already taken. Claiming then pays, stores the date and moves on to the
 * next day. Balances and attendance live in the data record, while the pending offline amounts
 * stay in this object until they are taken.
 */
#include "events/DailyRewardManager.h"

#include <cmath>
#include <limits>

#include "engine/Game.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/ChronarFun.h"
#include "events/RewardGrant.h"
#include "record/DataCtrl.h"
#include "platform/Services.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/Implementation.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/NumberFormat.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"
#include "record/SaturatingInt.h"

namespace events {

namespace {

void Message(int n) {
  if (ui::MessageManager::instance) ui::MessageManager::instance->MessageOn(n);
}

void PanelSound(const char* clip) {
  if (ui::AudioManager::instance) ui::AudioManager::instance->PanelEfx(clip);
}

std::string T(size_t n) { return ui::LanguageManager::languageManager ? ui::LanguageManager::languageManager->T(n) : ""; }

std::string Amount(double amount) {
  return ui::UIManager::instance ? ui::UIManager::instance->ChangeNumber(amount) : ui::FormatWhole(amount);
}

void SetText(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}

void SetShown(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// An amount that no longer fits a double would print as "inf" and poison the balance.
double Finite(double v) { return std::isfinite(v) ? v : (v < 0 ? 0.0 : std::numeric_limits<double>::max()); }

}  // namespace

int DailyRewardManager::SecondsSince2022(int64_t utcSeconds) {
  const int64_t s = utcSeconds - kEpoch2022;
  // The record keeps a 32-bit count; a clock set far off must not wrap it.
  if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  // A clock before 2022 gives 0, which OffLineCheck reads as no stamp.
  return s < 0 ? 0 : int(s);
}

void DailyRewardManager::Start() {
  isOffLineReward = false;
  dailyReward = {200, 300, 400, 500, 1000, 200, 300, 400, 500, 2000};
  SetShown(DailyRewardPanel, false);
  SetShown(OffLineRewardPanel, false);
  // When the device is offline the stamp is not consumed and stays in the record for a later
  // start.
  if (platform::Services(*this).device->IsReachable()) OffLineCheck();
}

void DailyRewardManager::Update(float) {
  // Redrawing on each frame is what shows a claim, since GetRewardBtn changes the record but not
  // the panel.
  if (DailyRewardPanel && DailyRewardPanel->ActiveSelf()) UpdateDailyRewardPanel();
}

// --- offline earnings ---

void DailyRewardManager::OffLineCheck() {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const int stamp = d.recordTimeStamp();
  if (stamp <= 0) return;
  const int now = SecondsSince2022(platform::Services(*this).device->UtcSeconds());
  // A clock set back before the stamp gives a negative time away, which earns nothing.
  offlineTime = record::AddClamped(now, -int64_t(stamp));
  if (offlineTime >= kOfflineMinSeconds) OffLinePanelOn();
  // Spent even when the time away was too short, so one absence is counted once.
  d.set_recordTimeStamp(0);
}

void DailyRewardManager::OffLinePanelOn() {
  SetShown(OffLineRewardPanel, true);
  const run::PlayerManager* p = run::PlayerManager::instance;
  const run::GoalManager* goals = run::GoalManager::instance;
  const AdsBuffManager* ads = AdsBuffManager::instance;
  // Zeroed first, so the panel shows 0 when a manager or the goal table is absent.
  offLineGoldReward = offLineExpReward = 0.0;
  if (p && goals && !goals->goalDistance.empty()) {
    const double s = p->playerSpeedSum, g = p->goldRewardSum, e = p->expRewardSum;
    const double D = goals->goalDistance[size_t(goals->GoalLevel())];
    const double ability = ads ? ads->adsAbilityBuff : 1, goldExp = ads ? ads->adsGoldExpBuff : 1;
    const double fifth = double(0.2f);
    if (D > 0) {
      // Goals covered while away, paid at a fifth, with the ad buffs divided out of speed and
      // reward. Speed 10 with ability buff 2 over 600 s and a goal of 100 makes 30 goals; at 50
      // gold each and no gold buff that pays about 300.
      offLineGoldReward = Finite(s / ability * offlineTime / D * (g / goldExp) * fifth);
      offLineExpReward = Finite(s / ability * offlineTime / D * (e / goldExp) * fifth);
    }
  }
  // The operators run left to right: 3725 s gives 1 hour, then 3725 % 3600 = 125 and 125 / 60 = 2
  // minutes, and 5 seconds.
  const int hours = offlineTime / 3600, minutes = offlineTime % 3600 / 60, seconds = offlineTime % 60;
  SetText(OffLineRewardText, T(239));
  SetText(OffLineRewardInfo01Text, T(240) + " " + std::to_string(hours) + T(24) + " " + std::to_string(minutes) + T(23) +
                                       " " + std::to_string(seconds) + T(22));
  SetText(GoldRewardText, Amount(offLineGoldReward));
  SetText(ExpRewardText, Amount(offLineExpReward));
  SetText(OffLineRewardInfo02Text, T(241));
  SetText(OffLineRewardInfo03Text, T(242));
  SetText(OffLineOkBtnText, T(165));
  SetText(OffLineAdsBtnText, T(232));
}

void DailyRewardManager::GetOffLineReward() { TakeOffLineReward(1.0); }

void DailyRewardManager::GetOffLineAdsReward() {
  if (AdsBuffManager::instance) AdsBuffManager::instance->adsKind = AdsBuffManager::OffLineReward;
  if (ui::Implementation::implementation) ui::Implementation::implementation->ShowRewardedVideo();
}

void DailyRewardManager::GetOffLineAdsRewardResult() { TakeOffLineReward(5.0); }

void DailyRewardManager::TakeOffLineReward(double m) {
  // One payout per start, whichever button comes first: a video reward arriving after the plain
  // claim adds nothing.
  if (isOffLineReward) return;
  isOffLineReward = true;
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const double gold = Finite(m * offLineGoldReward), exp = Finite(m * offLineExpReward);
  d.set_gold(Finite(d.gold() + gold));
  if (run::PlayerManager* p = run::PlayerManager::instance) {
    p->destiExp = Finite(p->destiExp + exp);
    p->CarryExpOverflow();
    p->ShowRewardAmounts(gold, &exp);
  }
  Message(36);
  SetShown(OffLineRewardPanel, false);
}

void DailyRewardManager::SaveRecordTimeStamp() {
  platform::Platform& services = platform::Services(*this);
  if (services.device->IsReachable() && record::DataCtrl::dataCtrl)
    record::DataCtrl::dataCtrl->set_recordTimeStamp(SecondsSince2022(services.device->UtcSeconds()));
  // Quits even when no stamp could be written; the record then keeps the value it had.
  scene->GetGame().Quit();
}

// --- daily attendance ---

void DailyRewardManager::DailyRewardPanelOnOff() {
  if (DailyRewardPanel && DailyRewardPanel->ActiveSelf()) {
    SetShown(DailyRewardPanel, false);
    PanelSound("PanelOnEfx");
    return;
  }
  if (ChallengeManager::instance && ChallengeManager::instance->AnyRace()) {
    Message(15);
    return;
  }
  if (ui::PanelOnOffManager::instance) ui::PanelOnOffManager::instance->AllPanelOff();
  Message(17);
  ChronarFun* time = ChronarFun::instance;
  // One question at a time: a second press while the first waits asks nothing more.
  if (!time || time->IsWaiting()) return;
  // This answer is ignored; whether the panel opens rests on RequestTime alone.
  time->CheckConnection([](bool) {});
  time->RequestTime([this](bool success, const std::string&) { OnTimeAnswer(success); });
}

void DailyRewardManager::OnTimeAnswer(bool success) {
  if (!success) {
    Message(18);
    return;
  }
  // A race that started while the question was out keeps the screen to itself.
  if (ChallengeManager::instance && ChallengeManager::instance->AnyRace()) return;
  const ChronarFun& time = *ChronarFun::instance;
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  SetShown(DailyRewardPanel, true);
  // Worked out anew on each opening: the reward counts as taken only if both day and month match
  // the last claim, so a new date frees the next day.
  d.set_rewardReceived(d.dayCheck() == time.day && d.monthCheck() == time.month ? 1 : 0);
  UpdateDailyRewardPanel();
}

void DailyRewardManager::UpdateDailyRewardPanel() {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  SetText(NameText, "<" + T(138) + ">");
  SetText(OkBtnText, T(140));
  const int attendanceDay = d.attendanceDay();
  // Integer division finds the start of the ten-day page: day 10 gives 0 and shows 1 to 10, day 11
  // gives 10 and shows 11 to 20.
  const int base = (attendanceDay - 1) / 10 * 10;
  for (size_t i = 0; i < 10; ++i) {
    // Widened to 64 bits because base plus slot could pass the int range when attendanceDay is
    // near its top.
    const int64_t dayNumber = int64_t(base) + int64_t(i) + 1;
    SetText(RewardText[i], "x" + ui::FormatGrouped(dailyReward[i]));
    SetText(DayText[i], std::to_string(dayNumber) + T(139));
    SetShown(CheckImage[i], dayNumber < attendanceDay);
    // After a claim attendanceDay already points at the next day, so rewardReceived keeps that one
    // from standing out until the date changes.
    const bool claimable = dayNumber == attendanceDay && d.rewardReceived() != 1;
    if (DayBtnImage[i]) ui::ApplyLook(*DayBtnImage[i], claimable ? "BtnGreen" : dayNumber < attendanceDay ? "BtnGray" : "BtnWhite");
  }
}

void DailyRewardManager::GetRewardBtn(int num) {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // The tenth button of a page must pass 0, as 20 % 10 is 0; on day 13 only 3 is accepted.
  if (num < 0 || num > 9 || num != d.attendanceDay() % 10) {
    PanelSound("BtnNo01Efx");
    return;
  }
  if (d.rewardReceived() == 1) {
    Message(20);
    return;
  }
  const ChronarFun* time = ChronarFun::instance;
  // Button 1 pays slot 0 and button 9 slot 8, while 0 stands for the tenth day and pays slot 9.
  AddGems(d, dailyReward[num == 0 ? 9 : size_t(num - 1)]);
  d.set_rewardReceived(1);
  if (time) {
    d.set_dayCheck(time->day);
    d.set_monthCheck(time->month);
  }
  d.set_attendanceDay(record::AddClamped(d.attendanceDay(), 1));
  Message(19);
}

}  // namespace events
