#pragma once
#include "engine/Behaviour.h"
#include "engine/Image.h"

namespace events {

// Gold mode: a meter charged by counted taps; while the mode runs every stride pays gold.
class GoldModeManager : public engine::Behaviour {
public:
  static GoldModeManager* instance;

  int goldModMaxCount = 300;
  bool isGoldMode = false;
  engine::Image* GoldModeBtnImage = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AddGoldModeCount();
};

}  // namespace events
