#pragma once
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"

namespace progress {

// One result slot's reveal: its animation rolls, turns the slot over and, for an item
// better than the one worn, throws a celebration effect of the batch's size.
class GachaParticleManager : public engine::Behaviour {
public:
  static constexpr const char* kRevealTrigger = "Reveal";
  static constexpr float kEffectLife = 1.4f;

  bool isParticle = false;
  engine::Animator* Slot = nullptr;  // the slot's reveal animation, which calls the three below

  void Start() override;
  // Starts the slot's reveal animation.
  void Reveal();
  void ParticleOn();
  void GachaRollEfxOn();
  void GachaResultEfxOn();

private:
  int effects_ = 0;
};

}  // namespace progress
