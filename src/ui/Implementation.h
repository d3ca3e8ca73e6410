#pragma once
#include "engine/CurrentInstance.h"

namespace ui {

// The glue between the game and the rewarded video service: every "watch a video"
// button ends here after storing its reward kind in AdsBuffManager::adsKind.
class Implementation : public engine::CurrentInstance<Implementation> {
public:
  static inline Implementation*& implementation = instance;  // the name the game calls it by

  void OnDestroy() override;

  // Asks for a video; returns at once. The reward follows only a video watched to the end.
  void ShowRewardedVideo();
  void CompleteMethod(bool completed);
};

}  // namespace ui
