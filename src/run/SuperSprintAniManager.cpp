/*
 * Listens for the clip's DestroyEffect event and then removes the object; an object that is not an
 * Animator gets no listener and stays.
 */
#include "run/SuperSprintAniManager.h"

#include "engine/Animator.h"

namespace run {

void SuperSprintAniManager::Awake() {
  if (auto* clip = dynamic_cast<engine::Animator*>(gameObject)) clip->On("DestroyEffect", [this] { DestroyEffect(); });
}

void SuperSprintAniManager::DestroyEffect() { DestroySelf(); }

}  // namespace run
