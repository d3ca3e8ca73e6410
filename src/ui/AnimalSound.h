#pragma once
#include "engine/Animator.h"

namespace ui {

// The footfalls of the opponent figures: their clips call these events, which play on
// the opponent's footstep channel.
struct AnimalSound {
  // Binds AnimalSound_Heavy, _Medium, _Small, _Horse, _Pronhorn, ZorvikSound and
  // DashSound on the figure's animator.
  static void Bind(engine::Animator& figure);
};

}  // namespace ui
