#pragma once
#include "engine/Animator.h"

namespace ui {

// The sounds of the race start caption's animation: the start jingle with the engine of a
// vehicle opponent, the sound of some space opponents, and hiding the caption at its end.
struct ChallengeTextAnimManager {
  static void StartSound();
  static void SpaceOpponenetSound();
  static void StartTextOff();
  // Binds the three events on the caption's animator.
  static void Bind(engine::Animator& caption);
};

}  // namespace ui
