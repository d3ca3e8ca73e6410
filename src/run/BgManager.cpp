/*
 * Advances a layer's texture offset each frame and leaves runValue and cameraZoomValue for
 * CameraManager to read through instance. Update goes straight to BgGo, which fits the layer to
 * the view, ramps the effort and adds ScrollSpeed over time to currentVoffset. The fit's phase is
 * added only to the drawn offset, so a moving camera does not disturb the stored scroll.
 */
#include "run/BgManager.h"

#include <algorithm>
#include <cmath>

#include "events/ChallengeManager.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "engine/Scene.h"
#include "run/PlayerManager.h"
#include "run/ViewSpan.h"

namespace run {

BgManager* BgManager::instance = nullptr;

void BgManager::Awake() { instance = this; }

void BgManager::OnDestroy() {
  // A layer awakened later may have taken over instance, so only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void BgManager::Start() {
  if (!mat) mat = dynamic_cast<engine::SpriteRenderer*>(gameObject);
  waterPow = 1.0f;
}

void BgManager::Update(float dt) { BgGo(dt); }

float BgManager::ScrollSpeed(double s, double f, double p, bool fast) const {
  const float a = float(s) * 0.1f + 0.2f;
  const float r = runValue, w = waterPow, ff = float(f), pf = float(p);
  if (BgKind == 1) {
    if (!fast) return s * 0.1 * f + 0.2 < 5.0 ? w * a * r * ff : w * 5.0f * r * ff;
    return (s * 0.1 + 0.2) * p * f < 10.0 ? w * a * pf * r * ff : w * 10.0f * r * ff;
  }
  if (!fast) return s * 0.1 * f + 0.2 < double(maxSpeed) ? w * a * maxSpeed * r * ff : w * maxSpeed * r * ff;
  return (s * 0.1 + 0.2) * p * f < 2.0 * double(maxSpeed) ? w * a * pf * 2.0f * maxSpeed * r * ff
                                                           : w * 2.0f * maxSpeed * r * ff;
}

// Up wins if both fill flags are set. mat is dereferenced without a test, so BgGo checks it first.
float BgManager::FitToView() {
  if (!(tileWidth > 0.0f) || !scene) return 0.0f;
  const ViewSpan::Fill fill = fillUp ? ViewSpan::Fill::Up : fillDown ? ViewSpan::Fill::Down : ViewSpan::Fill::None;
  return ViewSpan::Fit(*mat, scene->camera, tileWidth, tileHeight, fill);
}

void BgManager::BgGo(float dt) {
  const PlayerManager* runner = PlayerManager::instance;
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  if (!runner || !mat) return;
  if (runner->TrainingBgObj && runner->TrainingBgObj->ActiveSelf()) {
    // currentVoffset stays as it was, so the scroll later resumes from the same place.
    mat->uvOffset = {0.0f, 0.0f};
    return;
  }
  // The layer spans the view even while the scroll holds.
  const float phase = FitToView();
  if (runner->isReadying) {
    const float u = currentVoffset + phase;
    // Subtracting the floor also brings negative offsets into the 0 to 1 range: -0.25 becomes
    // 0.75.
    mat->uvOffset = {u - std::floor(u), 0.0f};
    return;
  }
  waterPow = races && races->isWaterChallenge ? 0.5f : 1.0f;
  using State = PlayerManager::State;
  const bool running = (runner->state == State::SlowRun || runner->state == State::FastRun) &&
                       !(races && races->AnyFinished()) && !runner->isHpRecovering;
  runValue = running ? std::min(1.0f, runValue + 0.05f) : std::max(0.0f, runValue - 0.05f);

  const double s = runner->playerSpeedSum, f = runner->feverBuffSum;
  const double p = record::DataCtrl::dataCtrl->playerSprintSpeed();
  currentVoffset += dt * ScrollSpeed(s, f, p, runner->isFastRun);
  // The texture repeats, so only the fraction of the offset shows.
  const float u = currentVoffset + phase;
  mat->uvOffset = {u - std::floor(u), 0.0f};

  double x = s;
  if (runner->isFastRun) {
    const progress::ItemManager* items = progress::ItemManager::instance;
    const float relic = items && items->relicBuff.size() > 1 ? items->relicBuff[1] : 1.0f;
    x *= p * double(relic);
  }
  // Speed 100 without a sprint on a course of 1000 at runValue 0.5 gives 0.05, which CameraManager
  // turns into 2.5 units of extra view.
  const double total = races ? races->challengeTotalDistance : 0.0;
  // Without a course length there is nothing to zoom out for.
  cameraZoomValue = total > 0.0 ? runValue * float(x / total) : 0.0f;
}

}  // namespace run
