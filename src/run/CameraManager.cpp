/*
 * Sets the view size of the stage camera. CameraSetting jumps straight to the base size of the
 * current activity, and Update then adjusts it frame by frame. Plain races follow the opponent's
 * position, while distance and water races follow the intensity and zoom values of BgManager.
 * Widening runs at a fixed 10 units per second; narrowing slows as it nears the base.
 */
#include "run/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "events/ChallengeManager.h"
#include "run/BgManager.h"
#include "run/PlayerManager.h"

namespace run {

CameraManager* CameraManager::instance = nullptr;

void CameraManager::Awake() {
  instance = this;
  if (!MainCamera && scene) MainCamera = &scene->camera;
}

void CameraManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Overwrites the limits, so values put in these fields before Start do not last.
void CameraManager::Start() {
  zoomOutLimit = 50;
  maxSizeChallenge = 7;
  maxSizeDistance = 7;
  maxSizeWater = 7;
  maxSizeTraining = 5;
}

void CameraManager::Update(float dt) { CameraZoomFun(dt); }

// The bands include both ends and cover 0 to 49 without a gap: 25 gives 30, and 50 gives -1.
int CameraManager::ChallengeSizeFor(int n) {
  struct Band {
    int from, to, size;
  };
  // The larger figures (vehicles, then the space opponents) need a wider view to stay in it.
  static constexpr Band kBands[] = {
      {0, 21, 7},   {22, 24, 12}, {25, 25, 30}, {26, 26, 12}, {27, 29, 30}, {30, 39, 7},
      {40, 40, 12}, {41, 43, 25}, {44, 44, 12}, {45, 47, 35}, {48, 48, 25}, {49, 49, 12},
  };
  for (const Band& b : kBands)
    if (n >= b.from && n <= b.to) return b.size;
  return -1;
}

void CameraManager::CameraSetting() {
  if (!MainCamera) return;
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  int size = maxSizeTraining;
  if (races && races->isChallenge) {
    const int chosen = ChallengeSizeFor(races->opponentNum);
    // The choice is stored because ZoomPlainRace keeps using it as the base on later frames.
    if (chosen > 0) maxSizeChallenge = chosen;
    size = maxSizeChallenge;
  } else if (races && races->isDistanceChallenge) {
    size = maxSizeDistance;
  } else if (races && races->isWaterChallenge) {
    size = maxSizeWater;
  }
  MainCamera->orthographicSize = float(size);
}

void CameraManager::CameraZoomFun(float dt) {
  if (!MainCamera) return;
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  float size = MainCamera->orthographicSize;
  if (races && races->isChallenge) ZoomPlainRace(size, dt);
  else if (races && races->isDistanceChallenge)
    ZoomCourseRace(size, float(maxSizeDistance), races->isDistanceChallengeFinish, dt);
  else if (races && races->isWaterChallenge) ZoomCourseRace(size, float(maxSizeWater), races->isWaterChallengeFinish, dt);
  else size = float(maxSizeTraining);
  MainCamera->orthographicSize = size;
}

// Relaxes toward the base size, never below it.
static float Relax(float size, float base, float dt) { return std::max(base, size - dt * (size - base)); }

void CameraManager::ZoomPlainRace(float& size, float dt) const {
  const events::ChallengeManager& races = *events::ChallengeManager::instance;
  const PlayerManager* runner = PlayerManager::instance;
  const float gap = runner && runner->OpponentObj ? std::fabs(runner->OpponentObj->position.x) : 0.0f;
  const bool running = runner && !runner->isHpRecovering && runner->state != PlayerManager::State::Idle;
  // With the opponent at x = 4 and a base of 7, the view widens while it is below 4 * 1.5 + 7 =
  // 13.
  if (size < gap * 1.5f + float(maxSizeChallenge) && !races.isChallengeFinish && running &&
      races.challengeCurrentDistance > 0.0) {
    size = std::min(size + 10.0f * dt, float(zoomOutLimit));
  } else {
    // Size 17 over base 7 at dt 0.1 becomes 16. A size under the base jumps up to it at once.
    size = Relax(size, float(maxSizeChallenge), dt);
  }
}

// The course races widen with the scrolling background's run intensity, up to a view
// that grows with the runner's speed against the course length.
void CameraManager::ZoomCourseRace(float& size, float base, bool finished, float dt) const {
  const BgManager* bg = BgManager::instance;
  const PlayerManager* runner = PlayerManager::instance;
  const float runValue = bg ? bg->runValue : 0.0f;
  // A cameraZoomValue of 0.1 over a base of 7 gives a target of 12.
  const float target = (bg ? bg->cameraZoomValue : 0.0f) * 50.0f + base;
  const bool running = runner && !runner->isHpRecovering && runner->state != PlayerManager::State::Idle;
  if (runValue > 0.0f && size < target && !finished && running) {
    // Including the target in the minimum keeps the last step from passing it.
    size = std::min({size + 10.0f * dt, float(zoomOutLimit), target});
  } else if (runValue > 0.0f || size > base) {
    // Once runValue is 0 and the size is at or below the base, it is left alone.
    size = Relax(size, base, dt);
  }
}

}  // namespace run
