#pragma once
#include "engine/Behaviour.h"

namespace run {

// A wheel of a vehicle opponent: turns by the opponent's wheel speed in degrees every
// frame, ten times as fast while the opponent sprints.
class WheelTurnAniManager : public engine::Behaviour {
public:
  void Update(float dt) override;
};

}  // namespace run
