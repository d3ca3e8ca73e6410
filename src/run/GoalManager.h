#pragma once
#include <array>
#include <vector>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace run {

// The ladder of 51 goal levels of the running machine and its panel's texts.
class GoalManager : public engine::CurrentInstance<GoalManager> {
public:

  std::vector<double> goalDistance;
  std::vector<double> goldModeDistance;
  std::vector<double> goldReward;
  std::vector<double> expReward;
  engine::Text* TotalDistanceText = nullptr;
  engine::Text* GoalDistanceText = nullptr;
  engine::Text* GoldRewardText = nullptr;
  engine::Text* ExpRewardText = nullptr;
  engine::Image* RunningMachineImage = nullptr;
  std::array<engine::Text*, 4> InfoText{};

  void Update(float dt) override;

  void GoalManagerStart();
  void GoalDistanceSetting();
  void ChangeGoalDistance(int num);
  void UpdateRunningMachinePanel();
  void UpdateDistanceText();
  void UpdateText();

  // The chosen goal level brought into the ladder: a hand-edited record may hold any
  // number, and every table lookup goes through here.
  int GoalLevel() const;
  // A ladder level brought into the table (for the gold-mode level and other callers).
  int ClampLevel(int level) const;
};

}  // namespace run
