#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace events {

// Owner of the rewarded-video rewards. Here: auto touch and the two doubling factors
// the ability sums multiply in.
class AdsBuffManager : public engine::Behaviour {
public:
  static AdsBuffManager* instance;

  std::string OnImage, ApplyImage;
  bool isAuto = false;
  bool isAbilityBuff = false;
  bool isGoldExpBuff = false;
  int adsAbilityBuff = 1;
  int adsGoldExpBuff = 1;
  int adsKind = 0;
  int adsGem = 0;
  int adsCoolTimeMax = 300;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  void UpdateAdsBuff();
};

}  // namespace events
