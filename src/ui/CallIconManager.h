#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace ui {

// The three notification badges on the upgrade, running-machine and achievement buttons,
// checked every 0.1 s from the scene's start. A plain race freezes them.
class CallIconManager : public engine::Behaviour {
public:
  static constexpr float kInterval = 0.1f;
  // The gem price of the super-sprint upgrade when there is no upgrade manager.
  static constexpr int kSprintGemCost = 10;

  engine::Object* CallIconUpgrade = nullptr;
  engine::Object* CallIconMachine = nullptr;
  engine::Object* CallIconAchieve = nullptr;

  void Start() override;
  // One step of the check.
  void CallIconCheck();

  static bool UpgradeAffordable();
  static bool LongerGoalOpen();
  static bool AchievementClaimable();
};

}  // namespace ui
