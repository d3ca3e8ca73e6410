#pragma once
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace run {

// The running machine's belt: its texture slides backwards under the runner as fast as
// the planted foot of the clip that plays, speeding up and slowing down smoothly.
class BeltScroller : public engine::Behaviour {
public:
  engine::SpriteRenderer* Belt = nullptr;
  engine::Animator* Runner = nullptr;
  // The distance from the leg joint to the ankle, and the width of one belt tile, in
  // world units.
  float legLength = 0.54f;
  float tileWidth = 1.33f;
  // How quickly the belt follows a change of pace (1/s).
  float ease = 12.0f;
  float speed = 0.0f;  // current belt speed, world units per second

  void Update(float dt) override;
  // The speed the belt should run at for the clip that plays now.
  float TargetSpeed() const;
};

}  // namespace run
