/*
 * Takes the three kinds of race from button press to result. PanelGiveUp opens a list or gives up;
 * StartRace raises the kind's running flag, selects the course and places the racers. From then on
 * strides, the timed races' clock and giving up all end in ChallegeFinishCheck, which hands a
 * settled race to Decide. Decide raises the finished flag, stops the sounds and shows the result,
 * and the buttons follow after a delay. Kind selects the flags, distance and cool-down to work on,
 * so the shared steps are written once.
 */
#include "events/ChallengeManager.h"

#include <algorithm>
#include <vector>

#include "engine/Image.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeHelpers.h"
#include "events/ChallengeOpponent.h"
#include "events/GoldModeManager.h"
#include "events/OpponentData.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace events {

ChallengeManager* ChallengeManager::instance = nullptr;

using Kind = ChallengeManager::Kind;
using ui::AudioManager;
using namespace race_detail;

namespace {

// Both the wait between ticks and the time taken off per tick; the two must stay equal for the
// clock to follow game time.
constexpr float kClockStep = 0.05f;
constexpr float kResultButtonDelay = 1.5f;

// Snow falls and the wind blows on the courses of the fourth ten.
bool IsSnowCourse(int course) { return course >= 30 && course <= 39; }

}  // namespace

// --- the kinds ---

bool& ChallengeManager::RunningFlag(Kind kind) {
  // Returns the public flag itself, so callers can assign through it; a kind that is neither Plain
  // nor Distance is taken as Water.
  return kind == Kind::Plain ? isChallenge : kind == Kind::Distance ? isDistanceChallenge : isWaterChallenge;
}

bool& ChallengeManager::FinishedFlag(Kind kind) {
  return kind == Kind::Plain      ? isChallengeFinish
         : kind == Kind::Distance ? isDistanceChallengeFinish
                                  : isWaterChallengeFinish;
}

bool ChallengeManager::IsRunning(Kind kind) const { return const_cast<ChallengeManager*>(this)->RunningFlag(kind); }
bool ChallengeManager::IsFinished(Kind kind) const { return const_cast<ChallengeManager*>(this)->FinishedFlag(kind); }

double& ChallengeManager::PlayerDistance(Kind kind) {
  return kind == Kind::Plain      ? challengeCurrentDistance
         : kind == Kind::Distance ? distanceChallengeCurrentDistance
                                  : waterChallengeCurrentDistance;
}

int ChallengeManager::CoolDown(Kind kind) const {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  return kind == Kind::Plain      ? d.challengeCoolTimeRemain()
         : kind == Kind::Distance ? d.challengeDistanceCoolTimeRemain()
                                  : d.waterChallengeCoolTimeRemain();
}

// --- scene start and the cool-downs ---

void ChallengeManager::Start() {
  for (Kind k : {Kind::Plain, Kind::Distance, Kind::Water}) RunningFlag(k) = FinishedFlag(k) = false;
  isWin = isLose = isGiveUp = false;
  SetShown(SnowEffect, false);
  challengeCurrentDistance = challengeOpponentDistance = 0.0;
  distanceChallengeCurrentDistance = waterChallengeCurrentDistance = 0.0;
  SetText(ChallengeStartText, "");
  challengeCoolTimeMax = 60;
  CoolTimeFun();
}

// Cool-downs count only while the game scene runs; time away never shortens them.
void ChallengeManager::CoolTimeFun() {
  Every(1.0f, [] {
    record::DataCtrl* d = record::DataCtrl::dataCtrl;
    if (!d) return;
    if (d->challengeCoolTimeRemain() > 0) d->set_challengeCoolTimeRemain(d->challengeCoolTimeRemain() - 1);
    if (d->challengeDistanceCoolTimeRemain() > 0)
      d->set_challengeDistanceCoolTimeRemain(d->challengeDistanceCoolTimeRemain() - 1);
    if (d->waterChallengeCoolTimeRemain() > 0) d->set_waterChallengeCoolTimeRemain(d->waterChallengeCoolTimeRemain() - 1);
  });
}

// --- the HUD buttons ---

void ChallengeManager::PanelGiveUp(Kind kind) {
  // Another kind's race blocks this button before anything else is looked at, so no second list
  // opens during a race.
  const bool otherRuns = AnyRace() && !IsRunning(kind);
  if (otherRuns) {
    if (Audio()) Audio()->PlayMessageEfx("BtnNo01Efx");
    return;
  }
  if (CoolDown(kind) > 0) return Message(3);
  if (IsGoldMode()) return Message(32);
  if (!IsRunning(kind)) {
    const int panel = kind == Kind::Plain      ? ui::PanelOnOffManager::PlainChallenges
                      : kind == Kind::Distance ? ui::PanelOnOffManager::DistanceChallenges
                                               : ui::PanelOnOffManager::WaterChallenges;
    if (ui::PanelOnOffManager::instance) ui::PanelOnOffManager::instance->PanelOnOff(panel);
    race_stage::ResetRunIntensity();
    PlayerDistance(kind) = 0.0;
    if (kind == Kind::Plain) challengeOpponentDistance = 0.0;
    return;
  }
  // While the runner still gets ready (no distance yet) the press does nothing.
  if (PlayerDistance(kind) != 0.0) {
    // Giving up only raises a flag; the check decides. A plain runner already at the goal would
    // still win, as that is tested first.
    isGiveUp = true;
    ChallegeFinishCheck();
  }
}

// --- starting a race ---

void ChallengeManager::StartRace(Kind kind, int num) {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  run::PlayerManager* player = run::PlayerManager::instance;
  if (kind == Kind::Water && num < d.waterChallegeLv()) return Message(37);
  if (IsGoldMode()) return Message(32);
  if (!player || player->isHpRecovering) return;
  SetShown(RewardBtn, false);
  SetShown(AdsRewardBtn, false);
  SetShown(OkBtn, false);
  // Auto touch goes off for the race: the time in the record drops to 0 with the flag, and
  // AutoOnOff refuses to switch it back while a race runs.
  if (AdsBuffManager::instance) AdsBuffManager::instance->isAuto = false;
  d.set_adsAutoTouchRemainTime(0);
  EndFeverForRace();
  // A repeated start must not get further, or it would reset the race under way.
  if (IsRunning(kind)) return;
  if (ui::PanelOnOffManager::instance) ui::PanelOnOffManager::instance->AllPanelOff();

  RunningFlag(kind) = true;
  // The finished flag must be down again, because ChallegeFinishCheck skips a kind whose flag is
  // still up.
  FinishedFlag(kind) = false;
  isWin = isLose = isGiveUp = false;
  player->isReadying = false;
  race_stage::ResetRunIntensity();
  if (!SelectCourse(kind, num)) return;
  PlaceRacers(kind);

  ui::UIManager* ui = ui::UIManager::instance;
  if (ui) {
    ui->ChallengeSliderValueSetting();
    SetShown(ui->ChallengeSlider, kind == Kind::Plain);
    SetShown(ui->DistanceChallengeSlider, kind == Kind::Distance);
    SetShown(ui->WaterChallengeSlider, kind == Kind::Water);
  }
  SetShown(ChallengeTextObj, true);
  SetText(ChallengeStartText, T(221));
  PlayerDistance(kind) = 0.0;
  StartMusic(kind);
}

bool ChallengeManager::SelectCourse(Kind kind, int num) {
  const OpponentData* data = OpponentData::instance;
  if (!data) return false;
  switch (kind) {
    case Kind::Plain:
      // Ten courses to a tab, tabs counted from 0: tab 2, entry 3 gives 2 * 10 + 3 - 1 = 22. Tab 3
      // covers 30 to 39, the range IsSnowCourse tests. Entry clamps an index that lies outside a
      // table.
      opponentNum = data->currentChallengeKind * 10 + num - 1;
      challengeTotalDistance = Entry(data->opponentDistanceGoal, opponentNum);
      challengeGoldReward = Entry(data->challengeGoldReward, opponentNum);
      challengeExpReward = Entry(data->challengeExpReward, opponentNum);
      break;
    case Kind::Distance:
      distanceNum = num - 1;
      challengeGoldReward = Entry(data->distanceChallengeGoldReward, distanceNum);
      challengeExpReward = Entry(data->distanceChallengeExpReward, distanceNum);
      break;
    case Kind::Water:
      // No gold or experience is read for water; ShowResultTexts announces a fixed number of gems
      // instead.
      waterDistanceNum = num - 1;
      ShowWaterLook(true);
      break;
  }
  return true;
}

void ChallengeManager::PlaceRacers(Kind kind) {
  run::PlayerManager& player = *run::PlayerManager::instance;
  if (kind == Kind::Plain) {
    player.PlayerPositionScaleUpdate();
    race_stage::OpponentEnter(opponentNum);
  }
  player.state = run::PlayerManager::State::Ready;
  player.StateUpdate(run::PlayerManager::State::Ready);
  if (kind == Kind::Plain) race_stage::OpponentReady();
  else player.PlayerPositionScaleUpdate();
}

void ChallengeManager::StartMusic(Kind kind) {
  PlayMusic("ChallengeBGM");
  // For water this holds whatever distanceNum was left at, so the snow test below must leave that
  // kind out.
  const int course = kind == Kind::Plain ? opponentNum : distanceNum;
  if (kind != Kind::Water && IsSnowCourse(course)) {
    if (Audio()) Audio()->PlayAmbient("WindAmbient");
    SetShown(SnowEffect, true);
  } else if (kind == Kind::Water && Audio()) {
    Audio()->PlayAmbient("WaterAmbient");
  }
}

void ChallengeManager::ShowWaterLook(bool shown) {
  run::PlayerManager* player = run::PlayerManager::instance;
  if (!player) return;
  for (engine::Object* o : {player->WaterCostume, player->WaterHead, player->WaterParticle}) SetShown(o, shown);
  SetShown(player->WaterBg, shown);
}

// A race start ends a running fever; the meter keeps what it had.
void ChallengeManager::EndFeverForRace() {
  run::PlayerManager* player = run::PlayerManager::instance;
  if (!player || !player->isFever) return;
  // The flag falls before the sums are computed, so that they no longer see the fever.
  player->isFever = false;
  player->AbilitySumUpdate();
  if (ui::UIManager* ui = ui::UIManager::instance) {
    SetShown(ui->RunnersHighTextObj, false);
    if (ui->FeverSliderFill) ui->FeverSliderFill->color = engine::Color{0.0f, 200.0f / 255.0f, 1.0f, 1.0f};
  }
}

// --- the clocks ---

void ChallengeManager::StartClock(Kind kind) {
  // An earlier clock is stopped first, as two of them would take time off together.
  if (clock_ != 0) StopRoutine(clock_);
  // The first step runs at once and must not cost time: a clock of 10 s still reads 10 then, and
  // 9.95 one tick later.
  clock_ = StartRoutine([this, kind, first = true]() mutable {
    if (!first) ClockStep(kind);
    first = false;
    const ui::UIManager* ui = ui::UIManager::instance;
    const float remain = !ui ? 0.0f : kind == Kind::Distance ? ui->DistanceChallengeRemainTime : ui->WaterChallengeRemainTime;
    // The negated comparison also ends the clock when the remaining time is not a number. Without
    // a UI the time counts as 0, which ends it too.
    if (!IsRunning(kind) || IsFinished(kind) || !(remain > 0.0f)) return -1.0f;
    return kClockStep;
  });
}

// One tick: 0.05 s off the clock; at 0 the race is decided at once.
void ChallengeManager::ClockStep(Kind kind) {
  ui::UIManager* ui = ui::UIManager::instance;
  if (!ui) return;
  float& remain = kind == Kind::Distance ? ui->DistanceChallengeRemainTime : ui->WaterChallengeRemainTime;
  remain -= kClockStep;
  if (remain <= 0.0f) {
    // Brought to exactly 0 before the check, which reads this same field through the UI.
    remain = 0.0f;
    ChallegeFinishCheck();
  }
}

// --- the finish ---

void ChallengeManager::ChallegeFinishCheck() {
  // A kind that is already finished is passed over, so late strides or ticks cannot decide it
  // again. A check returning true ends the call.
  if (isChallenge && !isChallengeFinish && CheckPlain()) return;
  if (isDistanceChallenge && !isDistanceChallengeFinish && CheckTimed(Kind::Distance)) return;
  if (isWaterChallenge && !isWaterChallengeFinish) CheckTimed(Kind::Water);
}

bool ChallengeManager::CheckPlain() {
  race_stage::OpponentWheelsTurn(opponentNum);
  // The runner is tested first, so reaching the goal together is a win.
  if (challengeTotalDistance <= challengeCurrentDistance) {
    Decide(Kind::Plain, true);
    return true;
  }
  if (challengeTotalDistance <= challengeOpponentDistance || isGiveUp) {
    Decide(Kind::Plain, false);
    return true;
  }
  return false;
}

bool ChallengeManager::CheckTimed(Kind kind) {
  const OpponentData* data = OpponentData::instance;
  const ui::UIManager* ui = ui::UIManager::instance;
  if (!data || !ui) return false;
  const double goal = kind == Kind::Distance ? Entry(data->distanceGoal, distanceNum)
                                             : Entry(data->waterDistanceGoal, waterDistanceNum);
  const float remain = kind == Kind::Distance ? ui->DistanceChallengeRemainTime : ui->WaterChallengeRemainTime;
  const double run = PlayerDistance(kind);
  // With a goal of 100, a run of 100 with 0.05 s left wins, a run of 99 at 0 s loses, and 99 with
  // time left stays open until the next stride or tick.
  if (run >= goal && remain > 0.0f) {
    Decide(kind, true);
    return true;
  }
  if ((run < goal && remain <= 0.0f) || isGiveUp) {
    Decide(kind, false);
    return true;
  }
  return false;
}

void ChallengeManager::Decide(Kind kind, bool win) {
  // Raised first, so that a check set off by the calls below finds the race settled. The running
  // flag stays up, so AnyRace still holds while the result shows.
  FinishedFlag(kind) = true;
  isWin = win;
  isLose = !win;
  if (kind == Kind::Plain) race_stage::OpponentStop(opponentNum, win);
  run::PlayerManager& player = *run::PlayerManager::instance;
  player.state = win ? run::PlayerManager::State::Win : run::PlayerManager::State::Lose;
  player.StateUpdate(player.state);
  if (AudioManager* audio = Audio()) {
    audio->StopMusic();
    audio->Stop(AudioManager::AmbientSource);
    audio->PlayMessageEfx(win ? "ChallengeSuccess" : "ChallengeFail");
    // A vehicle's engine loops on its channel until the race is over.
    if (kind == Kind::Plain) audio->Stop(AudioManager::VehicleSoundSource);
  }
  SetShown(ChallengeResultPanel, true);
  // The panel opens at once but without its buttons, which StartRace hid; they come 1.5 s later, a
  // different set for a win and a loss.
  if (win) Invoke("WinBtnSetActive", kResultButtonDelay, [this] { WinBtnSetActive(); });
  else Invoke("LoseBtnSetActive", kResultButtonDelay, [this] { LoseBtnSetActive(); });
  ShowResultTexts(kind, win);
}

void ChallengeManager::ShowResultTexts(Kind kind, bool win) {
  if (!win) {
    SetText(ChallengeResultText, T(kind == Kind::Plain ? 229 : 163));
    SetText(ChallengeRewradInfoText, T(164));
    return;
  }
  SetText(ChallengeResultText, T(kind == Kind::Plain ? 228 : 162));
  if (kind == Kind::Water) {
    // Gems are shown as they stand, without the buff sums that gold and experience get.
    const int gems = OpponentData::instance ? OpponentData::instance->waterChallengeGemReward : 0;
    SetText(ChallengeRewradInfoText, T(71) + ": " + std::to_string(gems));
    return;
  }
  const ui::UIManager* ui = ui::UIManager::instance;
  const run::PlayerManager& player = *run::PlayerManager::instance;
  if (!ui) return;
  // The buffs of this moment are multiplied in: a reward of 1000 with a goldBuffSum of 2 goes to
  // ChangeNumber as 2000.
  SetText(ChallengeRewradInfoText, T(18) + ": " + ui->ChangeNumber(challengeGoldReward * player.goldBuffSum) + "\n" +
                                       T(19) + ": " + ui->ChangeNumber(challengeExpReward * player.expBuffSum));
}

// A win offers the plain reward and the one for a video. All three buttons are set, so nothing
// depends on what an earlier result left showing.
void ChallengeManager::WinBtnSetActive() {
  SetText(RewardBtnText, T(165));
  SetText(AdsRewardBtnText, T(166));
  SetShown(RewardBtn, true);
  SetShown(AdsRewardBtn, true);
  SetShown(OkBtn, false);
}

// After a loss only the close button shows, so the panel offers no reward to claim.
void ChallengeManager::LoseBtnSetActive() {
  SetText(OkBtnText, T(65));
  SetShown(RewardBtn, false);
  SetShown(AdsRewardBtn, false);
  SetShown(OkBtn, true);
}


}  // namespace events
