/*
 * Pays rewarded videos and runs the timed buffs of the ad panel. AdsBtn or another feature stores
 * a kind in adsKind and a video is shown; AdsResult then pays that kind and clears it. For the two
 * doubling buffs the remaining seconds live in the record, AdsCoolTime turns them into running
 * flags once a second, and UpdateAdsBuff turns the flags into factors of 1 or 2 each frame.
 * AbilitySumUpdate follows when a buff starts or ends, so that the runner's sums take it in.
 */
#include "events/AdsBuffManager.h"

#include <algorithm>

#include "events/ChallengeManager.h"
#include "events/DailyRewardManager.h"
#include "events/RandomRewardManager.h"
#include "events/RewardGrant.h"
#include "progress/GachaManager.h"
#include "record/DataCtrl.h"
#include "record/Services.h"
#include "run/PlayerManager.h"
#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/Implementation.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/NumberFormat.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace events {

AdsBuffManager* AdsBuffManager::instance = nullptr;

namespace {

void Message(int n) {
  if (ui::MessageManager::instance) ui::MessageManager::instance->MessageOn(n);
}

void Efx(const char* clip) {
  if (ui::AudioManager::instance) ui::AudioManager::instance->PlayEfx(clip);
}

void SetText(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}

// 300 s shows 5:00, 65 s 1:05, 9 s 0:09.
std::string Clock(int seconds) { return std::to_string(seconds / 60) + ":" + ui::FormatTwoDigits(seconds % 60); }

}  // namespace

void AdsBuffManager::Awake() { instance = this; }

void AdsBuffManager::OnDestroy() {
  // A newer instance may already have registered in Awake and must not be cleared when the old one
  // goes.
  if (instance == this) instance = nullptr;
}

void AdsBuffManager::Start() {
  if (ui::UIManager* ui = ui::UIManager::instance) {
    OnImage = ui->BtnBlue;
    ApplyImage = ui->BtnYellow;
  }
  adsCoolTimeMax = 300;
  // The first step runs at once, so the flags match the record before UpdateAdsBuff reads them. It
  // also takes a second off: 120 stored becomes 119 at scene start.
  StartRoutine([this] {
    AdsCoolTime();
    return 1.0f;
  });
  UpdateAdsBuff();
  // The runner computed its sums before this started: a buff resumed from the record
  // (its flag raised by the routine's first step above) must count from the first frame.
  if (run::PlayerManager::instance) run::PlayerManager::instance->AbilitySumUpdate();
  // Auto touch is on after every scene start.
  isAuto = true;
  // AdsCoolTime does not count this one down; it is written as 300 when auto touch goes on and as
  // 0 when it goes off.
  if (record::DataCtrl* d = record::DataCtrl::dataCtrl) d->set_adsAutoTouchRemainTime(adsCoolTimeMax);
  UpdateText();
}

void AdsBuffManager::Update(float) {
  UpdateAdsBuff();
  if (PanelShown()) {
    UpdateText();
    UpdateBtnText();
  }
}

bool AdsBuffManager::PanelShown() const {
  return ui::PanelOnOffManager::instance && ui::PanelOnOffManager::instance->IsShown(ui::PanelOnOffManager::AdBuffs);
}

// The factors are derived from the flags on every frame, so a factor set anywhere else lasts only
// until the next Update.
void AdsBuffManager::UpdateAdsBuff() {
  adsAbilityBuff = isAbilityBuff ? 2 : 1;
  adsGoldExpBuff = isGoldExpBuff ? 2 : 1;
}

void AdsBuffManager::AdsBtn(int num) {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // Button numbers match the Kind values 1, 3 and 4. Number 2 is auto touch, which has no video
  // reward, so it is refused outright; the others are refused while their own time still runs.
  const bool refused = (num == 1 && d.adsRandomGemRemainTime() > 0) || num == 2 ||
                       (num == 3 && d.adsX2BuffRemainTime() > 0) || (num == 4 && d.adsX2GoldRemainTime() > 0);
  if (refused) {
    Efx("BtnNo01Efx");
    return;
  }
  // Stored before the video is asked for, since AdsResult learns from it alone what to pay.
  adsKind = num;
  if (ui::Implementation::implementation) ui::Implementation::implementation->ShowRewardedVideo();
}

void AdsBuffManager::AdsResult() {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const int kind = adsKind;
  // None and 2 fall outside, so a result with no stored kind adds nothing to the video count and
  // pays nothing.
  const bool known = kind == Gems || (kind >= AbilityBuff && kind <= OffLineReward);
  if (known) d.set_adsSum(SaturatedAdd(d.adsSum(), 1));
  switch (kind) {
    case Gems:
      d.set_adsRandomGemRemainTime(adsCoolTimeMax);
      adsGem = record::Services(*this).random->Range(50, 101);
      AddGems(d, adsGem);
      Message(4);
      break;
    case AbilityBuff:
      d.set_adsX2BuffRemainTime(adsCoolTimeMax);
      // Set by hand so that the AbilitySumUpdate below already sees the doubling; the flag rises
      // only at the next tick of AdsCoolTime.
      adsAbilityBuff = 2;
      Message(6);
      break;
    case GoldExpBuff:
      d.set_adsX2GoldRemainTime(adsCoolTimeMax);
      adsGoldExpBuff = 2;
      Message(7);
      break;
    case RandomReward:
      if (RandomRewardManager::instance) RandomRewardManager::instance->GetAdsRewardFun();
      break;
    case OffLineReward:
      if (DailyRewardManager::instance) DailyRewardManager::instance->GetOffLineAdsRewardResult();
      break;
    default:
      if (known) FeatureReward(kind);
      break;
  }
  // Cleared after paying, so a second call without a new request pays nothing.
  adsKind = None;
  if (run::PlayerManager::instance) run::PlayerManager::instance->AbilitySumUpdate();
}

// The rewards that belong to other features; the video has been counted already.
void AdsBuffManager::FeatureReward(int kind) {
  switch (kind) {
    case TripleRaceReward:
      if (ChallengeManager::instance) ChallengeManager::instance->ChallengeResultBtn(3);
      break;
    case AdCoupon:
      if (ui::OptionManager::instance) ui::OptionManager::instance->AdsCouponResult();
      break;
    case GachaHair:
    case GachaCostume:
    case GachaShose:
    case GachaRelic:
      if (progress::GachaManager* gacha = progress::GachaManager::instance) {
        gacha->StartAdCoolDown(kind);
        gacha->AdsGachaResult();
      }
      break;
    default:
      break;
  }
}

void AdsBuffManager::AutoOnOff() {
  // StartRace turns auto touch off, and this keeps it off until the race flags are down again.
  if (ChallengeManager::instance && ChallengeManager::instance->AnyRace()) {
    Message(15);
    return;
  }
  isAuto = !isAuto;
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  d.set_adsAutoTouchRemainTime(isAuto ? adsCoolTimeMax : 0);
  Efx(isAuto ? "BuffApply" : "TurnOff");
}

void AdsBuffManager::TurnOffSound() { Efx("TurnOff"); }

// Counts the buffs down once a second, in game time.
void AdsBuffManager::AdsCoolTime() {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  if (d.adsRandomGemRemainTime() > 0) d.set_adsRandomGemRemainTime(std::max(0, d.adsRandomGemRemainTime() - 1));
  // Lets one loop serve both buffs; running is a reference, so writing it changes isAbilityBuff or
  // isGoldExpBuff itself.
  struct Buff {
    int (record::DataCtrl::*get)() const;
    void (record::DataCtrl::*set)(int);
    bool& running;
  };
  for (const Buff& b : {Buff{&record::DataCtrl::adsX2BuffRemainTime, &record::DataCtrl::set_adsX2BuffRemainTime, isAbilityBuff},
                        Buff{&record::DataCtrl::adsX2GoldRemainTime, &record::DataCtrl::set_adsX2GoldRemainTime, isGoldExpBuff}}) {
    // A new buff reads 300 here: it is stored as 299 and the flag goes up. At 1 it becomes 0, the
    // flag drops and the factor returns to 1, all in the same tick.
    const int left = (d.*b.get)();
    if (left <= 0) {
      b.running = false;
      continue;
    }
    (d.*b.set)(left - 1);
    const bool started = !b.running;
    b.running = true;
    if (started && left - 1 > 0) {
      // The factor the video wrote holds only until this frame's update; from here on the
      // flag carries it, and sums computed in between must count it again.
      UpdateAdsBuff();
      if (run::PlayerManager::instance) run::PlayerManager::instance->AbilitySumUpdate();
    }
    if (left - 1 <= 0) {
      (d.*b.set)(0);
      b.running = false;
      UpdateAdsBuff();
      if (run::PlayerManager::instance) run::PlayerManager::instance->AbilitySumUpdate();
    }
  }
}

void AdsBuffManager::UpdateText() {
  const ui::LanguageManager* lang = ui::LanguageManager::languageManager;
  if (!lang) return;
  for (size_t i = 0; i < 4; ++i) {
    SetText(AdsNameText[i], lang->T(141 + i));
    SetText(AdsInfoText[i], lang->T(147 + i));
  }
}

void AdsBuffManager::UpdateBtnText() {
  const ui::LanguageManager* lang = ui::LanguageManager::languageManager;
  auto look = [this](size_t i, const std::string& sprite) {
    if (AdsBtnImage[i]) ui::ApplyLook(*AdsBtnImage[i], sprite);
    // Dark type on the light running look, white on the blue one.
    if (AdsBtnText[i]) AdsBtnText[i]->color = sprite == ApplyImage ? engine::Color::Hex(0x1C2536) : engine::Color::Hex(0xFFFFFF);
  };
  // All four get the idle look first, then auto touch and the running timers write over it, so an
  // expired timer falls back by itself. Index 0 is button 1.
  for (size_t i = 0; i < 4; ++i) {
    SetText(AdsBtnText[i], lang ? lang->T(145) : "");
    look(i, OnImage);
  }
  SetText(AdsBtnText[1], lang ? lang->T(146) : "");
  look(1, ApplyImage);
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const std::pair<size_t, int> timed[] = {
      {0, d.adsRandomGemRemainTime()}, {2, d.adsX2BuffRemainTime()}, {3, d.adsX2GoldRemainTime()}};
  for (auto [i, left] : timed) {
    if (left <= 0) continue;
    SetText(AdsBtnText[i], Clock(left));
    look(i, ApplyImage);
  }
}

}  // namespace events
