/*
 * Turns the wheel by a step taken from the opponent manager at each update, whatever time has
 * passed.
 */
#include "run/WheelTurnAniManager.h"

#include <cmath>

#include "engine/Object.h"
#include "run/OpponentManager.h"

namespace run {

void WheelTurnAniManager::Update(float) {
  const OpponentManager* om = OpponentManager::instance;
  if (!om || !gameObject) return;
  const float perFrame = om->wheelRotateSpeed * (om->isSprintForBooster ? 10.0f : 1.0f);
  // The remainder keeps the angle within one turn: 355 plus 10 becomes 5.
  gameObject->rotation = std::fmod(gameObject->rotation + perFrame, 360.0f);
}

}  // namespace run
