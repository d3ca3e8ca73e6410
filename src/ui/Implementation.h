#pragma once
#include "engine/Behaviour.h"

namespace ui {

// The glue between the game and the rewarded video service: every "watch a video"
// button ends here after storing its reward kind in AdsBuffManager::adsKind.
class Implementation : public engine::Behaviour {
public:
  static Implementation* implementation;

  void Awake() override;
  void OnDestroy() override;

  // Asks for a video; returns at once. The reward follows only a video watched to the end.
  void ShowRewardedVideo();
  void CompleteMethod(bool completed);
};

}  // namespace ui
