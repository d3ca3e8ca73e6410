/*
 * Runs the computer opponent of a plain race around one counter, runCount. During the race Update
 * lets PressTimer tap at random intervals; taps raise the counter, DecayRunCount drains it, and
 * crossing zero or fastRunCountLimit changes the state that StateUpdate passes to the animators.
 * The clips of the Opponent animator call back through the handlers bound in Start, and it is
 * those steps, not the taps, that add distance and test for the finish. OpponentSpriteUpdate picks
 * the visible figure and stores opponentNum, which StateUpdate, ReadyToRun and the placement read,
 * so it has to run before the race starts moving.
 */
#include "run/OpponentManager.h"

#include <utility>

#include "engine/Scene.h"
#include "events/ChallengeManager.h"
#include "events/OpponentData.h"
#include "record/Services.h"
#include "run/CameraManager.h"
#include "run/PlayerManager.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace run {

OpponentManager* OpponentManager::instance = nullptr;

using State = OpponentManager::State;

void OpponentManager::Awake() { instance = this; }

void OpponentManager::OnDestroy() {
  // A newer instance may already have taken the pointer in its Awake; clearing it unconditionally
  // would cut that one off.
  if (instance == this) instance = nullptr;
}

void OpponentManager::Start() {
  fastRunCountLimit = 7;
  isHpRecovering = false;
  // Remembered as the starting spot, to which OpponentXPositionUpdate returns the figure while the
  // opponent's distance is zero.
  if (OpponentObj) OpponentOriginalPosition = OpponentObj->position;
  state = State::Idle;
  wheelRotateSpeed = 0.0f;
  BindEvents();
}

void OpponentManager::BindEvents() {
  if (!Opponent) return;
  const std::pair<const char*, void (OpponentManager::*)()> events[] = {
      {"ReadyToRun", &OpponentManager::ReadyToRun},
      {"IsReadyStart", &OpponentManager::IsReadyStart},
      {"IsRecoveringFalse", &OpponentManager::IsRecoveringFalse},
      {"IsFastOn", &OpponentManager::IsFastOn},
      {"IsFastOff", &OpponentManager::IsFastOff},
      {"RunHand", &OpponentManager::RunHand},
      {"ReadyHand", &OpponentManager::ReadyHand},
      {"LoseHand", &OpponentManager::LoseHand},
      {"AddDistanceSlowRun", &OpponentManager::AddDistanceSlowRun},
      {"AddDistanceFastRun", &OpponentManager::AddDistanceFastRun},
      {"FootSound", &OpponentManager::FootSound},
      {"DistanceToZero", &OpponentManager::DistanceToZero},
  };
  // The init-capture copies method because a structured binding cannot be captured by name before
  // C++20. The handlers hold a bare this, so the manager has to live as long as the animator may
  // fire them.
  for (const auto& [name, method] : events) Opponent->On(name, [this, method = method] { (this->*method)(); });
  // The runner's clips also carry its own effects; the opponent makes none of them.
  for (const char* quiet : {"SumSound", "FootDust", "RecoverHand", "SuperSprintEffectOn"}) Opponent->On(quiet, [] {});
}

// --- the figure ---

engine::Object* OpponentManager::SpecialFigure(int num) {
  const events::OpponentData* data = events::OpponentData::instance;
  if (!data) return nullptr;
  // A list shorter than its number range gives nullptr instead of a read past the end;
  // OpponentSpriteUpdate then finds no look set either and shows nothing.
  auto at = [](const std::vector<engine::Object*>& list, int i) -> engine::Object* {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : nullptr;
  };
  // Each block of ten numbers maps to slots 0 to 9 of its own list, so 23 is CarOpponent[3].
  if (num >= 10 && num <= 19) return at(data->AnimalOpponent, num - 10);
  if (num >= 20 && num <= 29) return at(data->CarOpponent, num - 20);
  if (num >= 40 && num <= 49) return at(data->SpaceOpponent, num - 40);
  // The thirties are mixed: these four numbers are separate figures packed into slots 0 to 3, and
  // the other six belong to the rig through LookSet. A number moved from one function to the other
  // must leave the first.
  switch (num) {
    case 32: return at(data->HeroOpponent, 0);
    case 33: return at(data->HeroOpponent, 1);
    case 36: return at(data->HeroOpponent, 2);
    case 38: return at(data->HeroOpponent, 3);
    default: return nullptr;
  }
}

int OpponentManager::LookSet(int num) {
  if (num >= 0 && num <= 9) return num;
  // Continues the sheet after looks 0 to 9: 30 becomes 10 and 39 becomes 19. Looks 12, 13, 16 and
  // 18 are never returned, since their numbers have figures of their own.
  if (num == 30 || num == 31 || num == 34 || num == 35 || num == 37 || num == 39) return num - 20;
  return -1;
}

void OpponentManager::ShowRigLayer(int layer) {
  for (engine::SpriteRenderer* part : OpponentpriteMeshInstance)
    if (part) part->sortingLayer = layer;
  if (OpponentShadowSpriteRenderer) OpponentShadowSpriteRenderer->sortingLayer = layer;
}

static void ShowFrame(engine::SpriteRenderer* part, int frame) {
  if (part) part->SetFrame(frame);
}

void OpponentManager::OpponentSpriteUpdate(int num) {
  opponentNum = num;
  // Every figure goes off first, so one left from an earlier race cannot stay beside the new
  // choice.
  if (const events::OpponentData* data = events::OpponentData::instance)
    for (const auto* group : {&data->AnimalOpponent, &data->CarOpponent, &data->SpaceOpponent, &data->HeroOpponent})
      for (engine::Object* figure : *group)
        if (figure) figure->SetActive(false);
  // The rig is lowered before the choice, so both early returns below leave it hidden. It is not
  // deactivated, because its clips drive the distance even behind another figure.
  ShowRigLayer(kDefaltLayer);
  if (engine::Object* figure = SpecialFigure(num)) {
    figure->SetActive(true);
    return;
  }
  const int look = LookSet(num);
  if (look < 0) return;  // past the table: no figure at all
  ShowRigLayer(kOpponentLayer);
  opponentSprintNum = look;
  // Head and front hand hold three frames per look, the other parts one: look 4 starts at frame 12
  // here but uses frame 4 below.
  ShowFrame(OppoenentHead, look * 3);
  ShowFrame(OpponentHandFront, look * 3);
  for (engine::SpriteRenderer* part : {OpponentHair, OpponentBody, OpponentHip, OpponentArmFront, OpponentArmBack,
                                       OpponentHandBack, OpponentLegFront, OpponentLegBack, OpponentFootFront,
                                       OpponentFootBack})
    ShowFrame(part, look);
  for (engine::SpriteRenderer* part : OpponentLookParts) ShowFrame(part, look);
  // Needs opponentSprintNum set above, and replaces the hand frame just shown: look 4 ends on 4 *
  // 3 + 1 = 13.
  ReadyHand();
}

void OpponentManager::RunHand() { SetHandFrame(0); }
void OpponentManager::ReadyHand() { SetHandFrame(1); }
void OpponentManager::LoseHand() { SetHandFrame(2); }
void OpponentManager::SetHandFrame(int offset) { ShowFrame(OpponentHandFront, opponentSprintNum * 3 + offset); }

void OpponentManager::UpdateOpponentSetting(int num) {
  // The speed table is indexed by the opponent number itself, not by its look: 30 reads entry 30
  // although its look is 10.
  const events::OpponentData* data = events::OpponentData::instance;
  // A number past the table (a hand-edited record) keeps the last speed rather than read beyond it.
  if (data && num >= 0 && num < int(data->opponentSpeed.size())) OpponentSpeed = data->opponentSpeed[size_t(num)];
}

// --- states ---

void OpponentManager::SetBool(const char* name, bool on) {
  if (Opponent) Opponent->SetBool(name, on);
}

// Only shows a state; callers assign the state field themselves beforehand.
void OpponentManager::StateUpdate(State shown) {
  // The range test comes before the subtraction is cast to size_t, so a number below 10 cannot
  // wrap into a huge index.
  engine::Animator* animal =
      opponentNum >= 10 && opponentNum <= 19 && size_t(opponentNum - 10) < AnimalAnim.size()
          ? AnimalAnim[size_t(opponentNum - 10)]
          : nullptr;
  engine::Animator* dash = opponentNum == 33 ? DashAnim : nullptr;
  // All run flags drop first so that at most one is on afterwards. Ready, OutOfHp, Win and Lose
  // are triggers and leave all three off.
  for (const char* flag : {"IsIdle", "IsSlowRun", "IsFastRun"}) SetBool(flag, false);
  for (engine::Animator* own : {animal, dash})
    if (own) {
      // These animators get no idle flag: for them idle is simply both run flags off.
      own->SetBool("IsSlowRun", false);
      own->SetBool("IsFastRun", false);
    }
  switch (shown) {
    case State::Idle: SetBool("IsIdle", true); break;
    case State::SlowRun:
    case State::FastRun: {
      const char* flag = shown == State::SlowRun ? "IsSlowRun" : "IsFastRun";
      SetBool(flag, true);
      for (engine::Animator* own : {animal, dash})
        if (own) own->SetBool(flag, true);
      break;
    }
    case State::Ready: if (Opponent) Opponent->SetTrigger("IsReady"); break;
    case State::OutOfHp: if (Opponent) Opponent->SetTrigger("OutOfHp"); break;
    case State::Win: if (Opponent) Opponent->SetTrigger("Win"); break;
    case State::Lose: if (Opponent) Opponent->SetTrigger("Lose"); break;
  }
}

void OpponentManager::ScreenClickFun() {
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  if (races && races->AnyFinished()) return;
  const float limit = float(fastRunCountLimit);
  // With a limit of 7, taps stop counting once the counter has reached 14.
  if (runCount < 2.0f * limit) runCount += 1.0f;
  const int b = record::Services(*this).random->Range(0, 50);
  // The sprint chance grows along each tab: 2% for its first opponent, 20% for its tenth.
  const int s = ((races ? races->opponentNum : 0) - 1) % 10;
  // With opponentNum 3, s is 2 and draws 0, 1 and 2 sprint. Without a ChallengeManager s is -1,
  // because the C++ remainder keeps the sign, and no draw can match. The counter is set rather
  // than raised, so a sprint from 13 brings it down to 10.
  if (b <= s) {
    runCount = 10.0f;
    state = State::FastRun;
    StateUpdate(State::FastRun);
    return;
  }
  // An ordinary tap climbs one grade at a time: the first from rest starts the slow run, and
  // reaching the limit starts the fast one.
  if (state == State::Idle && runCount > 0.0f && runCount < limit) {
    state = State::SlowRun;
    StateUpdate(State::SlowRun);
  }
  if ((state == State::Idle || state == State::SlowRun) && runCount >= limit) {
    state = State::FastRun;
    StateUpdate(State::FastRun);
  }
}

void OpponentManager::ReadyToRun() {
  // Counts as a first tap. DecayRunCount ignores a counter at zero, so without it the slow run set
  // below could not fall back to idle by itself.
  if (runCount < 2.0f * float(fastRunCountLimit)) runCount += 1.0f;
  const int n = opponentNum;
  if (n >= 10 && n <= 19 && size_t(n - 10) < AnimalAnim.size() && AnimalAnim[size_t(n - 10)])
    AnimalAnim[size_t(n - 10)]->SetBool("IsChallenge", true);
  // These figures start on IsRun, while the animals and 33 start on IsChallenge. StateUpdate
  // touches neither flag, so both stay on through later changes of pace.
  const std::pair<int, engine::Animator*> runners[] = {{20, ZetPackManAnim}, {32, ZorvikAnim}, {36, NeoAnim}, {38, SuperManAnim}};
  for (const auto& [num, anim] : runners)
    if (n == num && anim) anim->SetBool("IsRun", true);
  if (n == 33 && DashAnim) DashAnim->SetBool("IsChallenge", true);
  isReadying = false;
  state = State::SlowRun;
  StateUpdate(State::SlowRun);
}

// --- steps ---

static events::ChallengeManager* PlainRace() {
  events::ChallengeManager* races = events::ChallengeManager::instance;
  // The clips also play outside a race; a null result makes their step events add nothing.
  return races && races->isChallenge ? races : nullptr;
}

void OpponentManager::AddDistanceSlowRun() {
  events::ChallengeManager* race = PlainRace();
  if (!race) return;
  isSprintForBooster = false;
  // A slow step is worth an eighth of OpponentSpeed and a fast one a quarter: speed 8 gives 1 or 2
  // per step. The clip rate set in Update decides how often steps come, so pace depends on both.
  race->challengeOpponentDistance += OpponentSpeed * 0.125;
  race->ChallegeFinishCheck();
}

void OpponentManager::AddDistanceFastRun() {
  events::ChallengeManager* race = PlainRace();
  if (!race) return;
  isSprintForBooster = true;
  race->challengeOpponentDistance += OpponentSpeed * 0.25;
  race->ChallegeFinishCheck();
}

void OpponentManager::FootSound() {
  ui::AudioManager* audio = ui::AudioManager::instance;
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  // LookSet serves here as the test for a human figure. The hidden rig still fires foot events
  // behind an animal or vehicle, and those must stay silent.
  if (!audio || !races || LookSet(races->opponentNum) < 0) return;
  audio->OpponentFootSoundEfx(ui::AudioManager::Entry("FootSound", 1));
}

// --- every frame ---

void OpponentManager::Update(float dt) {
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  const int face = opponentSprintNum * 3;
  // Three face frames per look: plain, won, lost. Look 4 uses 12, 13 and 14, and losing takes
  // precedence if both flags are set.
  ShowFrame(OpponentFace, races && races->isLose ? face + 2 : races && races->isWin ? face + 1 : face);
  // Moves the figure before OutOfScreenCheck, so the arrows judge this frame's position.
  OpponentXPositionUpdate();
  if (races && races->isChallenge) {
    OutOfScreenCheck();
    PressTimer(dt);
  }
  // Runs outside the race too, so the counter drains and the figure comes to rest once the tapping
  // stops.
  DecayRunCount(dt);
  if (Opponent) {
    Opponent->SetFloat("SlowRunSpeed", runCount * 0.2f + 1.0f);
    // Offset by 0.9 of the limit so that a sprint starts near normal speed: with limit 7, a
    // counter of 7 gives 1.14 and 10 gives 1.74.
    Opponent->SetFloat("FastRunSpeed", (runCount - 0.9f * float(fastRunCountLimit)) * 0.2f + 1.0f);
  }
}

void OpponentManager::OpponentXPositionUpdate() {
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  if (!races || !OpponentObj) return;
  // With no race distance there is no gap to show (and nothing to divide by).
  const double total = races->challengeTotalDistance;
  const double gap = total > 0.0 ? (races->challengeOpponentDistance - races->challengeCurrentDistance) / total : 0.0;
  // The gap is a share of the whole race, stretched more for higher numbers: a lead of 0.1 gives
  // 17 for opponent 0 and 22 for opponent 5. A negative gap puts the opponent to the left.
  betweenDistance = float(gap) * float(opponentNum * 10 + 170);
  if (races->challengeOpponentDistance == 0.0) {
    OpponentObj->position = OpponentOriginalPosition;
    return;
  }
  const PlayerManager* runner = PlayerManager::instance;
  const float runnerX = runner && runner->Player ? runner->Player->WorldPosition().x : 0.0f;
  float& x = OpponentObj->position.x;
  // Covers a tenth of the remaining way per call, so the figure glides: towards 10 from 0 it
  // passes 1, 1.9 and 2.71.
  x += (runnerX + betweenDistance * 0.5f - x) * 0.1f;
}

void OpponentManager::OutOfScreenCheck() {
  const CameraManager* cameras = CameraManager::instance;
  ui::UIManager* ui = ui::UIManager::instance;
  if (!cameras || !cameras->MainCamera || !OpponentObj) return;
  const engine::Camera& cam = *cameras->MainCamera;
  const engine::Vec2 screen = cam.WorldToScreen(OpponentObj->WorldPosition());
  // Stored as fractions of the view with y flipped; showAt flips it back to get the arrow's
  // height. It is filled in even when there is no UI.
  targetPos = {screen.x / cam.viewWidth, 1.0f - screen.y / cam.viewHeight};
  if (!ui) return;
  // The arrows sit on the canvas, whose pixels are the camera's view pixels.
  auto showAt = [&](engine::Object* arrow) {
    if (!arrow) return;
    arrow->position.y = (1.0f - targetPos.y) * cam.viewHeight;
    arrow->SetActive(true);
  };
  auto hide = [](engine::Object* arrow) {
    if (arrow) arrow->SetActive(false);
  };
  // The 0.01 margin keeps both arrows off while the figure is just at the edge. Each path hides
  // the opposite arrow, so the two never show together.
  if (targetPos.x < -0.01f) {
    showAt(ui->LeftArrow);
    hide(ui->RightArrow);
  } else {
    if (targetPos.x > 1.01f) showAt(ui->RightArrow);
    else hide(ui->RightArrow);
    hide(ui->LeftArrow);
  }
}

void OpponentManager::PressTimer(float dt) {
  if (opponentClickSpeed <= 0.0f) {
    ScreenClickFun();
    // Waits are whole tenths of a second; a draw of zero lets the next frame tap again.
    opponentClickSpeed = 0.1f * float(record::Services(*this).random->Range(0, 5));
  }
  if (opponentClickSpeed > 0.0f) opponentClickSpeed -= dt;
}

void OpponentManager::DecayRunCount(float dt) {
  if (!(runCount > 0.0f)) return;
  const float limit = float(fastRunCountLimit);
  if (runCount < limit) {
    // A purely proportional fall would never reach zero, so from 1 downwards it drops by a fixed 2
    // per second and ends within half a second.
    runCount -= dt * (runCount > 1.0f ? runCount : 2.0f);
    if (runCount <= 0.0f) {
      runCount = 0.0f;
      state = State::Idle;
      StateUpdate(State::Idle);
    }
  } else {
    runCount -= runCount * dt;
    // Tested right after the fall, so the change to slow happens once, in the frame that crosses
    // the limit. From 10 down to 7 takes about 0.36 s.
    if (runCount < limit) {
      state = State::SlowRun;
      StateUpdate(State::SlowRun);
    }
  }
}

}  // namespace run
