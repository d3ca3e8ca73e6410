#pragma once
#include "engine/Behaviour.h"

namespace run {

// On a copy of the super-sprint effect: its clip ends with DestroyEffect, which removes
// the copy.
class SuperSprintAniManager : public engine::Behaviour {
public:
  void Awake() override;
  void DestroyEffect();
};

}  // namespace run
