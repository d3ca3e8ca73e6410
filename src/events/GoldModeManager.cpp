/*
 * Charges a stored meter by one per counted call and, once it is full, lets a button start a mode
 * whose timed routine drains it to zero. The isGoldMode flag ties the parts together: while it is
 * set charging is refused, and the routine ends when it finds it cleared. The button's picture is
 * redrawn from the meter on every update.
 */
#include "events/GoldModeManager.h"

#include "events/ChallengeManager.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"
#include "ui/AudioManager.h"
#include "ui/MessageManager.h"

namespace events {

GoldModeManager* GoldModeManager::instance = nullptr;

namespace {

constexpr float kStep = 0.05f;

void PlayMusic(const char* clip) {
  if (!ui::AudioManager::instance) return;
  ui::AudioManager::instance->StopMusic();
  ui::AudioManager::instance->PlayMusic(clip);
}

void Message(int number) {
  if (ui::MessageManager::instance) ui::MessageManager::instance->MessageOn(number);
}

void ShowMachineLook() {
  if (run::PlayerManager::instance) run::PlayerManager::instance->RunningMachineSpriteUpdate();
}

}  // namespace

void GoldModeManager::Awake() { instance = this; }

void GoldModeManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GoldModeManager::Start() {
  goldModMaxCount = 300;
  isGoldMode = false;
}

void GoldModeManager::Update(float) { UpdateGoldModeBtn(); }

void GoldModeManager::AddGoldModeCount() {
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (isGoldMode || !d) return;
  const float count = d->goldModeCount();
  // Negated so that a NaN in the record also returns here; GoldModeBtn tests for a full meter in
  // the same way.
  if (!(count < float(goldModMaxCount))) return;
  const float raised = count + 1.0f;
  d->set_goldModeCount(raised >= float(goldModMaxCount) ? float(goldModMaxCount) : raised);
}

void GoldModeManager::GoldModeBtn() {
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const ChallengeManager* races = ChallengeManager::instance;
  if (races && races->AnyRace()) return Message(15);
  if (isGoldMode) {
    if (ui::AudioManager::instance) ui::AudioManager::instance->PlayMessageEfx("BtnNo01Efx");
    return;
  }
  if (!(d.goldModeCount() >= float(goldModMaxCount))) return Message(33);
  // Must be set before GoldMode starts the routine, which ends itself when the flag is down.
  isGoldMode = true;
  ShowMachineLook();
  // Zeroed here and again when the mode ends, so distance from one mode does not count in the
  // other.
  d.set_currentDistance(0.0);
  GoldMode();
  PlayMusic("GoldModeBGM");
}

// The routine's return value is the wait before its next step; -1 ends it.
void GoldModeManager::GoldMode() {
  // The first drain comes one step after the start.
  StartRoutine([this, first = true]() mutable {
    if (!first) return GoldModeStep();
    first = false;
    return isGoldMode ? kStep : -1.0f;
  });
}

// 1.125 off the meter every 0.05 s: a full meter lasts 267 steps.
float GoldModeManager::GoldModeStep() {
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!isGoldMode || !d) return -1.0f;
  // The drain is a share of the maximum, so changing goldModMaxCount leaves the duration as it is.
  const float left = d->goldModeCount() + float(goldModMaxCount) * -0.05f * 0.075f;
  if (left > 0.0f) {
    d->set_goldModeCount(left);
    return kStep;
  }
  // From 300, step 266 leaves 0.75 and the next would give -0.375, so the meter is set to exactly
  // 0.
  d->set_goldModeCount(0.0f);
  d->set_currentDistance(0.0);
  isGoldMode = false;
  ShowMachineLook();
  const run::PlayerManager* player = run::PlayerManager::instance;
  PlayMusic(player && player->isFever ? "FeverBGM" : "MainBGM");
  return -1.0f;
}

void GoldModeManager::UpdateGoldModeBtn() {
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!GoldModeBtnImage || !d) return;
  // Stays lit during the mode although the meter is then below full.
  const bool lit = isGoldMode || d->goldModeCount() >= float(goldModMaxCount);
  GoldModeBtnImage->color = lit ? engine::Color{1, 1, 1, 1} : engine::Color{2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1};
  GoldModeBtnImage->fillAmount = d->goldModeCount() / float(goldModMaxCount);
}

}  // namespace events
