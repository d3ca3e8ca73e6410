/*
 * Passes the steps of a race on to the opponent runner's singleton and resets the background's run
 * value. Each call looks the instance up afresh and does nothing when there is none. The number
 * passed in picks the figure, and nothing here remembers it, so a race must give the same number
 * on entering, turning and stopping.
 */
#include "events/ChallengeOpponent.h"

#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "run/BgManager.h"
#include "run/OpponentManager.h"

namespace events::race_stage {

using run::OpponentManager;

namespace {

OpponentManager* Opponent() { return OpponentManager::instance; }

bool RidesOnWheels(int num) { return num == 21 || num == 22 || num == 26; }

// The bike rider shows its riding picture while it races, its standing one otherwise.
void ShowBikeRider(OpponentManager& o, bool riding) {
  if (o.BikeManSr) o.BikeManSr->sprite = riding ? o.BikeManRun : o.BikeManReady;
}

void SetIf(engine::Animator* a, const char* param, bool value) {
  if (a) a->SetBool(param, value);
}

}  // namespace

void OpponentEnter(int num) {
  if (!Opponent()) return;
  Opponent()->UpdateOpponentSetting(num);
  Opponent()->OpponentSpriteUpdate(num);
}

void OpponentReady() {
  if (!Opponent()) return;
  Opponent()->state = OpponentManager::State::Ready;
  Opponent()->StateUpdate(OpponentManager::State::Ready);
}

void OpponentWheelsTurn(int num) {
  OpponentManager* o = Opponent();
  if (!o || !RidesOnWheels(num)) return;
  o->wheelRotateSpeed = -30.0f;
  if (num == 21) ShowBikeRider(*o, true);
}

void OpponentStop(int num, bool playerWon) {
  OpponentManager* o = Opponent();
  if (!o) return;
  // Numbers 10 to 19 map to slots 0 to 9, so 13 stops slot 3; a number beyond the list's end is
  // skipped.
  if (num >= 10 && num <= 19 && size_t(num - 10) < o->AnimalAnim.size()) SetIf(o->AnimalAnim[size_t(num - 10)], "IsChallenge", false);
  if (num == 20) SetIf(o->ZetPackManAnim, "IsRun", false);
  if (num == 32) SetIf(o->ZorvikAnim, "IsRun", false);
  if (num == 36) SetIf(o->NeoAnim, "IsRun", false);
  if (num == 38) SetIf(o->SuperManAnim, "IsRun", false);
  if (num == 33) SetIf(o->DashAnim, "IsChallenge", false);
  if (RidesOnWheels(num)) {
    o->wheelRotateSpeed = 0.0f;
    if (num == 21) ShowBikeRider(*o, false);
  }
  // The state is the opponent's own outcome, so a win of the player is stored as Lose.
  o->state = playerWon ? OpponentManager::State::Lose : OpponentManager::State::Win;
  o->StateUpdate(o->state);
}

void ResetRunIntensity() {
  if (run::BgManager::instance) run::BgManager::instance->runValue = 0.0f;
}

}  // namespace events::race_stage
