#pragma once
#include "engine/Behaviour.h"
#include "engine/Image.h"

namespace events {

// Gold mode: a meter charged by counted taps. Once full, its button starts the mode, and
// for as long as the meter drains (about 13 s) every stride pays gold instead of the goal
// rewards. Only the meter is stored: quitting during the mode loses the rest of it.
class GoldModeManager : public engine::Behaviour {
public:
  static GoldModeManager* instance;

  int goldModMaxCount = 300;
  bool isGoldMode = false;
  engine::Image* GoldModeBtnImage = nullptr;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  void AddGoldModeCount();
  void GoldModeBtn();
  void UpdateGoldModeBtn();

private:
  void GoldMode();
  float GoldModeStep();
};

}  // namespace events
