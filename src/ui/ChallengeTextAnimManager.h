#pragma once
#include "engine/Animator.h"
#include "engine/Behaviour.h"

namespace ui {

// The race start caption's clip events: the start sound (and a vehicle's engine), the
// space opponents' own sounds, and hiding the caption at the clip's end.
class ChallengeTextAnimManager : public engine::Behaviour {
public:
  // Binds the events of the caption's animator.
  void Attach(engine::Animator& caption);

  void StartSound();
  void SpaceOpponenetSound();
  void StartTextOff();
};

}  // namespace ui
