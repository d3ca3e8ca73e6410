/*
 * Turns taps into the runner's movement. ScreenClickFun filters them, RunFun rolls for a sprint
 * and raises runCount, DecayRunCount drains it every frame, and UpdateRunSpeeds converts what is
 * left into clip speeds. The clips answer through the events bound in Start, which take the steps,
 * change the hands and end the ready and recovery phases. isReadying and isHpRecovering shut taps
 * out until ReadyToRun and IsRecoveringFalse clear them, so a clip that lacks its event would
 * leave the runner deaf to taps. Stamina, level and sprint chances are read from record::DataCtrl.
 */
#include "run/PlayerManager.h"

#include <algorithm>

#include "engine/Game.h"
#include "engine/Scene.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/GoldModeManager.h"
#include "platform/Log.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "record/Services.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace run {

PlayerManager* PlayerManager::instance = nullptr;

using State = PlayerManager::State;

void PlayerManager::Awake() { instance = this; }

void PlayerManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

static void Hide(engine::Object* o) {
  if (o) o->SetActive(false);
}

void PlayerManager::Start() {
  // Dereferenced without a test here and in the tap methods, so the record has to be loaded before
  // this behaviour starts.
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  for (engine::Object* o : {OpponentObj, WaterCostume, WaterHead, WaterParticle}) Hide(o);
  Hide(WaterBg);
  playerMaxLv = 1000;
  MendHandEditedLevel(d);
  destiExp = d.currentExp();
  feverMaxCount = 500;
  isFever = false;
  if (gameObject) PlayerOriginalPosition = gameObject->position;
  if (PlayerOpponentObj) PlayerOpponentOriginalPos = PlayerOpponentObj->position;
  // Has to stay above fastRunCountLimit: the distance between 10 and 7 is what keeps a sprint
  // going, about 0.36 s, before DecayRunCount returns it to a slow run.
  sprintRunCount = 10;
  ChallengePos = {-1.2f, -1.0f};
  isHpRecovering = false;
  state = State::Idle;
  fastRunCountLimit = 7;
  waterHpReducePow = 4.0f;
  waterSpeedReducePow = 0.1f;
  waterHpRestorePow = 0.5f;
  BindAnimationEvents();
  BindStageEvents();
  AbilitySumUpdate();
  PlayerHpRestore();
  if (ui::UIManager::instance) ui::UIManager::instance->LvTextUpdate();
  PlayerSpriteUpdate();
  BgSpriteSetting();
  RunningMachineSpriteUpdate();
}

// Play keeps the level within 1..playerMaxLv; a record edited by hand below 1 would
// otherwise level up once a frame for as long as it takes to climb back.
void PlayerManager::MendHandEditedLevel(record::DataCtrl& d) {
  const int lv = d.playerLv();
  // Only the lower bound is mended: -3 becomes 1, and a level above playerMaxLv passes unchanged.
  if (lv >= 1) return;
  platform::LogWarning("the record's playerLv " + std::to_string(lv) + " is below 1; starting at level 1");
  d.set_playerLv(1);
}

void PlayerManager::BindAnimationEvents() {
  // Without an animator no events are bound, and nothing in the run states depends on them except
  // the end of the ready and recovery phases.
  if (!Player) return;
  const std::pair<const char*, void (PlayerManager::*)()> events[] = {
      {"AddDistanceSlowRun", &PlayerManager::AddDistanceSlowRun},
      {"AddDistanceFastRun", &PlayerManager::AddDistanceFastRun},
      {"AddDistanceSuperRun", &PlayerManager::AddDistanceSuperRun},
      {"IsRecoveringFalse", &PlayerManager::IsRecoveringFalse},
      {"ReadyToRun", &PlayerManager::ReadyToRun},
      {"IsFastOn", &PlayerManager::IsFastOn},
      {"IsFastOff", &PlayerManager::IsFastOff},
      {"RunHand", &PlayerManager::RunHand},
      {"ReadyHand", &PlayerManager::ReadyHand},
      {"LoseHand", &PlayerManager::LoseHand},
      {"RecoverHand", &PlayerManager::RecoverHand},
      {"DistanceToZero", &PlayerManager::DistanceToZero},
  };
  for (const auto& [name, method] : events) Player->On(name, [this, method = method] { (this->*method)(); });
}

bool PlayerManager::IsAnyRace() const {
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  return races && races->AnyRace();
}

bool PlayerManager::IsWaterRace() const {
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  return races && races->isWaterChallenge;
}

// --- taps ---

void PlayerManager::ScreenClickFun() {
  // Every tap, even an ignored one, restarts the slow decay for 0.2 s.
  runCountResetPow = 3.0f;
  // Only the newest timer may survive; an older one would bring back the fast decay in the middle
  // of tapping. Taps at 0 and 0.15 s move the reset from 0.2 to 0.35 s.
  CancelInvoke("runCountResetInvoke");
  Invoke("runCountResetInvoke", 0.2f, [this] { runCountResetInvoke(); });

  const events::ChallengeManager* races = events::ChallengeManager::instance;
  if (races && races->AnyFinished()) return;
  if (isHpRecovering || isReadying) return;
  if (state == State::Ready || state == State::OutOfHp || state == State::Win || state == State::Lose) return;

  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // With stamina left the tap runs; otherwise it is spent on the exhaustion clip, and any negative
  // remainder is set to zero.
  if (d.playerCurrentHp() > 0.0) {
    RunFun();
  } else {
    d.set_playerCurrentHp(0.0);
    OutOfHpAnimationInvoke();
  }
}

void PlayerManager::RunFun() {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  isReadying = false;
  const int sprintChance = d.playerSprintProbability();
  // Once the sprint chance is maxed the super-sprint chance takes over.
  probability = sprintChance < 1000 ? sprintChance : d.playerSuperSprintProbability();

  // Taps closer together than 0.25 s share one roll and charge the gauges once.
  if (clickPow <= 0.0f) {
    if (ui::UIManager::instance) ui::UIManager::instance->AddFeverCount();
    if (events::GoldModeManager::instance) events::GoldModeManager::instance->AddGoldModeCount();
    // The roll is compared with a chance in thousandths: 250 sprints on a roll of 250 or lower,
    // about one in four, and a chance of 0 never does since the lowest roll is 1.
    criticalNum = record::Services(*this).random->Range(1, 1001);
    // Taps at 0, 0.2 and 0.4 s make two rolls, because the second reuses the first. A winning roll
    // therefore serves the taps right behind it as well.
    clickPow = 0.25f;
  }

  if (probability >= criticalNum) {
    runCount = float(sprintRunCount);
    // A tap during a sprint only refills the counter; showing FastRun again would needlessly drop
    // and raise its flags.
    if (state == State::Idle || state == State::SlowRun) {
      state = State::FastRun;
      StateUpdate(State::FastRun);
    }
  } else if (runCount + 1.0f < float(fastRunCountLimit)) {
    // Ordinary taps stay below the limit: with 7, a counter of 5.5 rises to 6.5, but at 6.2 the
    // tap changes nothing. Sprinting thus takes a winning roll, until a maxed sprint chance makes
    // even a losing roll fill the counter to 10.
    runCount = sprintChance >= 1000 ? float(sprintRunCount) : runCount + 1.0f;
    state = State::SlowRun;
    StateUpdate(State::SlowRun);
  }

  if (d.playerCurrentHp() <= 0.0) {
    // ScreenClickFun arrives with stamina left, but ReadyToRun calls without that test. Cancelling
    // first keeps one exhaustion pending instead of one per call.
    CancelInvoke("OutOfHpAnimationInvoke");
    Invoke("OutOfHpAnimationInvoke", 0.5f, [this] { OutOfHpAnimationInvoke(); });
  }
}

void PlayerManager::runCountResetInvoke() { runCountResetPow = 10.0f; }

void PlayerManager::OutOfHpAnimationInvoke() {
  // Keeps a second call from restarting the clip while the runner is already recovering.
  if (isHpRecovering) return;
  isHpRecovering = true;
  state = State::OutOfHp;
  StateUpdate(State::OutOfHp);
  record::DataCtrl::dataCtrl->set_playerCurrentHp(0.0);
}

void PlayerManager::StateUpdate(State shown) {
  // Blocks taps during the ready pose until the clip's ReadyToRun event.
  if (shown == State::Ready) isReadying = true;
  if (!Player) return;
  for (const char* flag : {"IsIdle", "IsSlowRun", "IsFastRun", "IsSuperFastRun"}) Player->SetBool(flag, false);
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  // Each maxed chance shows the run one grade faster.
  const bool sprintMaxed = d.playerSprintProbability() >= 1000;
  const bool superMaxed = d.playerSuperSprintProbability() >= 1000;
  // With sprint at 1000 and super sprint at 400, SlowRun plays the fast clip and FastRun the super
  // one. FastRun needs no second test, as there is no faster grade.
  switch (shown) {
    case State::Idle: Player->SetBool("IsIdle", true); break;
    case State::SlowRun:
      Player->SetBool(!sprintMaxed ? "IsSlowRun" : !superMaxed ? "IsFastRun" : "IsSuperFastRun", true);
      break;
    case State::FastRun: Player->SetBool(!sprintMaxed ? "IsFastRun" : "IsSuperFastRun", true); break;
    case State::Ready: Player->SetTrigger("IsReady"); break;
    case State::OutOfHp: Player->SetTrigger("OutOfHp"); break;
    case State::Win: Player->SetTrigger("Win"); break;
    case State::Lose: Player->SetTrigger("Lose"); break;
  }
}

void PlayerManager::IsRecoveringFalse() {
  isHpRecovering = false;
  // Exhausted at rest nothing else would end OutOfHp, and taps would stay ignored.
  if (state == State::OutOfHp) {
    // DecayRunCount leaves OutOfHp only while runCount is above zero; at zero it returns early,
    // which is the case handled here.
    state = State::Idle;
    StateUpdate(State::Idle);
  }
}

void PlayerManager::ReadyToRun() {
  isReadying = false;
  events::ChallengeManager* races = events::ChallengeManager::instance;
  // The clock of a timed race starts here, when the ready pose ends, so the pose costs no race
  // time.
  if (races && races->isDistanceChallenge) races->DistanceChallengeRemainTimeFun();
  else if (races && races->isWaterChallenge) races->WaterChallengeRemainTimeFun();
  // Stands in for a first tap, so the runner sets off without input. It goes straight to RunFun
  // and so skips the filters of ScreenClickFun.
  RunFun();
  if (ChallengeTextAnim) ChallengeTextAnim->SetTrigger("StartText");
  const ui::LanguageManager* lang = ui::LanguageManager::languageManager;
  if (races && races->ChallengeStartText && lang) races->ChallengeStartText->text = lang->T(222);
}

static void ShowHand(engine::SpriteRenderer* hand, int frame) {
  if (hand) hand->SetFrame(frame);
}
void PlayerManager::RunHand() {
  // A run event arriving late during recovery must not replace the recovery hand. LoseHand and
  // RecoverHand have no such guard and always apply.
  if (!isHpRecovering) ShowHand(PlayerHandFront, 0);
}
void PlayerManager::ReadyHand() {
  if (!isHpRecovering) ShowHand(PlayerHandFront, 1);
}
void PlayerManager::LoseHand() { ShowHand(PlayerHandFront, 2); }
void PlayerManager::RecoverHand() { ShowHand(PlayerHandFront, 3); }

// --- every frame ---

void PlayerManager::Update(float dt) {
  UpdatePlayerFace();
  TrainingPlacementUpdate();
  // Timers run down before TouchKeys, so one that expires now allows a tap in this frame. Decay
  // follows the taps and speeds come last, so the clips get the final counter.
  if (clickPow > 0.0f) clickPow -= dt;
  if (touchPow > 0.0f) touchPow -= dt;
  TouchKeys();
  ExpIncrease();
  DecayRunCount(dt);
  UpdateRunSpeeds();
}

void PlayerManager::TouchKeys() {
  const bool belowSprint = runCount < float(fastRunCountLimit);
  const record::GameManager* game = record::GameManager::instance;
  if (scene->GetGame().input.GetKey("Space") && game && game->isTest && belowSprint && touchPow <= 0.0f) {
    ScreenClickFun();
    // Limits held keys and automatic taps to about five a second, and keeps the automatic branch
    // below from tapping again in the same frame.
    touchPow = 0.2f;
  }
  const events::AdsBuffManager* ads = events::AdsBuffManager::instance;
  // runCount is read afresh because the tap above may have changed it. Automatic tapping pauses
  // during races.
  if (ads && ads->isAuto && !IsAnyRace() && runCount < float(fastRunCountLimit) && touchPow <= 0.0f) {
    ScreenClickFun();
    touchPow = 0.2f;
  }
}

void PlayerManager::DecayRunCount(float dt) {
  if (!(runCount > 0.0f)) return;
  const float limit = float(fastRunCountLimit);
  if (runCount < limit) {
    // Above 1 the loss is 3 per second within 0.2 s of a tap and 10 after that; the last unit
    // always goes at 2. Left alone after a tap, a counter of 5 falls to 4.4, reaches 1 at about
    // 0.34 s after that, and is empty roughly a second after the tap.
    runCount -= (runCount > 1.0f ? runCountResetPow : 2.0f) * dt;
    if (runCount <= 0.0f) {
      runCount = 0.0f;
      state = State::Idle;
      StateUpdate(State::Idle);
    }
  } else {
    // A sprint fades by about 1/e per second.
    runCount = std::max(0.0f, runCount - runCount * dt);
    if (runCount < limit) {
      state = State::SlowRun;
      StateUpdate(State::SlowRun);
    }
  }
}

void PlayerManager::UpdateRunSpeeds() {
  feverSpeedBuff = isFever ? 1.0f : 0.0f;
  const float lvBuff = float(playerLvBuff);
  slowRunSpeed = feverSpeedBuff + (runCount * 0.2f + lvBuff);
  // At counter 10 with limit 7 and a level buff of 1 this is 3.7 * 0.2 + 1 = 1.74, or 2.74 in
  // fever.
  fastRunSpeed = feverSpeedBuff + ((runCount - 0.9f * float(fastRunCountLimit)) * 0.2f + lvBuff);
  if (IsWaterRace()) {
    if (WaterParticleSystem) {
      WaterParticleSystem->startSpeed = runCount + 0.5f;
      WaterParticleSystem->emissionRate = (runCount + 1.0f) * 10.0f;
    }
    if (WaterBg) WaterBg->currentSpeed = runCount * 0.1f + 1.0f;
    // Applied after the fever and level parts were added, so water slows those too: 2.0 becomes
    // 0.2. The bubbles and background above follow the raw counter and keep their full pace.
    slowRunSpeed *= waterSpeedReducePow;
    fastRunSpeed *= waterSpeedReducePow;
  }
  if (Player) {
    Player->SetFloat("SlowRunSpeed", slowRunSpeed);
    Player->SetFloat("FastRunSpeed", fastRunSpeed);
  }
}

}  // namespace run
