#pragma once
#include "engine/Behaviour.h"

namespace run {

// The full-screen tap area over the stage: every touch on it is one tap of the runner.
class ClickScreen : public engine::Behaviour {
public:
  void ScreenClick();
};

}  // namespace run
