/*
 * Turns the runner's current clip into a foot speed, eases the belt toward it and slides the
 * texture by the distance covered.
 */
#include "run/BeltScroller.h"

#include <algorithm>
#include <cmath>

#include "run/RunnerPace.h"

namespace run {

float BeltScroller::TargetSpeed() const {
  if (!Runner) return 0.0f;
  const std::string& clip = Runner->CurrentState();
  const Gait* gait = clip == "SlowRun" ? &RunnerPace::kJog
                     : clip == "FastRun" ? &RunnerPace::kSprint
                     : clip == "SuperFastRun" ? &RunnerPace::kSuperSprint : nullptr;
  if (!gait) return 0.0f;
  const float playback = Runner->GetFloat(clip == "SlowRun" ? "SlowRunSpeed" : "FastRunSpeed") * Runner->speed;
  return RunnerPace::FootSpeed(*gait) * legLength * std::max(0.0f, playback);
}

void BeltScroller::Update(float dt) {
  if (!Belt) return;
  // The cap at 1 keeps a long frame from overshooting: with ease 12, a dt of 1/12 s or more lands
  // exactly on the target.
  speed += (TargetSpeed() - speed) * std::min(1.0f, ease * dt);
  // The tile moves left under a runner facing right.
  Belt->uvOffset.x = std::fmod(Belt->uvOffset.x + speed * dt / tileWidth, 1.0f);
}

}  // namespace run
