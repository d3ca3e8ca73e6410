#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace run {

// The booster flame of a vehicle opponent: three frames cycling every 0.1 s, a small
// flame after a slow opponent step and a big one after a fast step, none while the
// race is decided or before the opponent has moved (the jetpack always burns).
class BoosterAnimManager : public engine::Behaviour {
public:
  engine::SpriteRenderer* Sr = nullptr;
  std::vector<std::string> BoosterIdle, BoosterPower;  // 3 frames each
  std::string None;
  int boosterNum = 0;
  int alwaysOnNum = 20;

  void Start() override;
  void Update(float dt) override;
};

}  // namespace run
