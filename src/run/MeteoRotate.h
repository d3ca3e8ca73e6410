#pragma once
#include "engine/Behaviour.h"

namespace run {

// The meteor opponent's rock tumbles by one degree a frame.
class MeteoRotate : public engine::Behaviour {
public:
  void Update(float dt) override;
};

}  // namespace run
