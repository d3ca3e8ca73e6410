// The end of a race: the result panel's buttons, the pay-out with the level and
// cool-down rules, the way back to training, and the completion panel.
#include "engine/Animator.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeHelpers.h"
#include "events/ChallengeManager.h"
#include "events/OpponentData.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "ui/Implementation.h"
#include "ui/UIManager.h"

namespace events {

using Kind = ChallengeManager::Kind;
using namespace race_detail;

void ChallengeManager::ChallengeResultBtn(int num) {
  // Only a decided race has a result to close: a late video or a stray call must not pay
  // a reward twice or pull the runner out of training.
  if (!AnyFinished()) return;
  if (num >= 1 && isWin) PayReward(num);
  ResetAfterResult();
}

// A triple reward needs a watched video; the video's reward calls ChallengeResultBtn(3).
void ChallengeManager::AdsRewardx3Btn() {
  if (AdsBuffManager::instance) AdsBuffManager::instance->adsKind = AdsBuffManager::TripleRaceReward;
  if (ui::Implementation::implementation) ui::Implementation::implementation->ShowRewardedVideo();
}

void ChallengeManager::PayReward(int num) {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const OpponentData* data = OpponentData::instance;
  if (!data) return;
  if (isWaterChallenge) {
    RaiseLevel(Kind::Water);
    d.set_gem(d.gem() + num * data->waterChallengeGemReward);
    d.set_waterChallengeCoolTimeRemain(challengeCoolTimeMax);
    return;
  }
  RaiseLevel(isChallenge ? Kind::Plain : Kind::Distance);
  challengeGoldReward *= num;
  challengeExpReward *= num;
  run::PlayerManager& player = *run::PlayerManager::instance;
  const double gold = challengeGoldReward * player.goldBuffSum;
  const double exp = challengeExpReward * player.expBuffSum;
  d.set_gold(d.gold() + gold);
  player.destiExp += exp;
  player.CarryExpOverflow();
  if (Audio()) Audio()->PlayRewardEfx("PurchaseGold");
  player.ShowRewardAmounts(gold, &exp);
}

// A win on the course just above the beaten ones raises the level; any other win (a
// replay) starts the cool-down. Every water win starts it, and water courses are never
// replayed.
void ChallengeManager::RaiseLevel(Kind kind) {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const OpponentData& data = *OpponentData::instance;
  switch (kind) {
    case Kind::Water:
      if (d.waterChallegeLv() <= data.availableWaterChallengeLimit && d.waterChallegeLv() == waterDistanceNum + 1) {
        d.set_waterChallegeLv(d.waterChallegeLv() + 1);
        if (d.waterChallegeLv() == data.availableWaterChallengeLimit) ChallengeCompletePanelOn(WaterSeries);
      }
      break;
    case Kind::Plain:
      if (d.challegeLv() < data.availableOpponentLimit && d.challegeLv() == opponentNum + 1) {
        d.set_challegeLv(d.challegeLv() + 1);
        if (d.challegeLv() == data.availableOpponentLimit) ChallengeCompletePanelOn(PlainSeries);
      } else {
        d.set_challengeCoolTimeRemain(challengeCoolTimeMax);
      }
      break;
    case Kind::Distance:
      if (d.distanceChallegeLv() < data.availableDistanceLimit && d.distanceChallegeLv() == distanceNum + 1) {
        d.set_distanceChallegeLv(d.distanceChallegeLv() + 1);
        if (d.distanceChallegeLv() == data.availableDistanceLimit) ChallengeCompletePanelOn(DistanceSeries);
      } else {
        d.set_challengeDistanceCoolTimeRemain(challengeCoolTimeMax);
      }
      break;
  }
}

void ChallengeManager::ResetAfterResult() {
  for (Kind k : {Kind::Plain, Kind::Distance, Kind::Water}) RunningFlag(k) = FinishedFlag(k) = false;
  isWin = isLose = false;
  run::PlayerManager& player = *run::PlayerManager::instance;
  player.isReadying = false;
  player.PlayerPositionScaleUpdate();
  ShowWaterLook(false);
  challengeCurrentDistance = challengeOpponentDistance = 0.0;
  distanceChallengeCurrentDistance = waterChallengeCurrentDistance = 0.0;
  SetShown(ChallengeResultPanel, false);
  if (ui::UIManager* ui = ui::UIManager::instance) {
    SetShown(ui->ChallengeSlider, false);
    SetShown(ui->DistanceChallengeSlider, false);
    SetShown(ui->WaterChallengeSlider, false);
  }
  if (player.Player) player.Player->SetTrigger("ResetToIdle");
  player.state = run::PlayerManager::State::Idle;
  player.StateUpdate(run::PlayerManager::State::Idle);
  SetShown(SnowEffect, false);
  EndFeverForRace();
  PlayMusic("MainBGM");
}

// A race cut off by leaving the scene is simply gone; its looping sounds go with it.
void ChallengeManager::OnDestroy() {
  if (AnyRace() && Audio()) {
    Audio()->Stop(ui::AudioManager::VehicleSoundSource);
    Audio()->Stop(ui::AudioManager::AmbientSource);
  }
  if (instance == this) instance = nullptr;
}

void ChallengeManager::ChallengeCompletePanelOn(int num) {
  if (Audio()) Audio()->PanelEfx("PanelOnEfx");
  SetShown(ChallengeCompletePanel, true);
  SetText(ChallengeCompleteInfoText[0], T(251));
  SetText(ChallengeCompleteBtnText, T(65));
  SetText(ChallengeCompleteInfoText[1], T(num == DistanceSeries ? 253 : num == PlainSeries ? 252 : 254));
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const OpponentData& data = *OpponentData::instance;
  const bool plainOpen = d.challegeLv() < data.availableOpponentLimit;
  const bool distanceOpen = d.distanceChallegeLv() < data.availableDistanceLimit;
  const bool waterOpen = d.waterChallegeLv() < data.availableWaterChallengeLimit;
  // What is still open, indexed plain × 4 + distance × 2 + water. The panel only opens as
  // a series completes, so "all three open" has no text.
  constexpr size_t kStillOpen[8] = {261, 260, 259, 255, 258, 256, 257, 0};
  const size_t stillOpen = kStillOpen[(plainOpen ? 4 : 0) + (distanceOpen ? 2 : 0) + (waterOpen ? 1 : 0)];
  if (stillOpen == 0) return;
  SetText(ChallengeCompleteInfoText[2], T(stillOpen));
}

void ChallengeManager::ChallengeCompletePanelOff() {
  SetShown(ChallengeCompletePanel, false);
  if (Audio()) Audio()->PanelEfx("PanelOnEfx");
}

}  // namespace events
