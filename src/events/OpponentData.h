#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace events {

// The course tables of the three races: goals, opponent speeds, rewards and limits.
// Built when the scene starts; the goal ladder is built from them right after.
class OpponentData : public engine::Behaviour {
public:
  static OpponentData* instance;
  static constexpr int kCourseCount = 51;
  static constexpr int kWaterCourseCount = 26;

  std::string BtnWhite, BtnYellow;
  std::vector<std::string> OpponentName;
  std::vector<double> opponentSpeed;
  std::vector<double> opponentDistanceGoal;
  std::vector<double> distanceGoal;
  std::vector<double> waterDistanceGoal;
  std::vector<double> challengeGoldReward, challengeExpReward;
  std::vector<double> distanceChallengeGoldReward, distanceChallengeExpReward;
  int waterChallengeGemReward = 300;
  int availableOpponentLimit = kCourseCount;
  int availableDistanceLimit = kCourseCount;
  int availableWaterChallengeLimit = kWaterCourseCount;
  float opponentSec = 50.0f;
  int currentChallengeKind = 0;
  // The opponent figures by group, shown and hidden by the opponent runner.
  std::vector<engine::Object*> AnimalOpponent, CarOpponent, HeroOpponent, SpaceOpponent;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OpponentNameUpdate();
  void OpponentDistanceSetting();
  void ChallengeRewardSetting();
};

}  // namespace events
