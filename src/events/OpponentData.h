#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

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

  // --- the challenge panels ---
  static constexpr int kTabCount = 5, kTabEntries = 10;
  std::vector<engine::Image*> OpponentImage;            // the plain panel's ten portraits
  std::vector<std::string> OpponentThumnailSprite;      // portrait per opponent number
  std::vector<std::string> OpponentIconSprite;          // HUD bar icon per opponent number
  std::vector<engine::Text*> NameText, GoldInfoText, ExpInfoText, BtnText;
  std::vector<engine::Object*> LockFrame;
  std::vector<engine::Text*> DistanceNameText, DistanceGoldRewardText, DistanceExpRewardText, DistanceBtnText;
  std::vector<engine::Object*> DistanceLockFrame;
  std::vector<engine::Text*> WaterDistanceNameText, WaterDistanceGemRewardText, WaterDistanceBtnText;
  std::vector<engine::Object*> WaterDistanceLockFrame;
  std::vector<engine::Image*> TabBtnImage;
  std::vector<engine::Text*> TabBtnText;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OpponentNameUpdate();
  void OpponentDistanceSetting();
  void ChallengeRewardSetting();

  void ChallengeTabChange(int num);
  void UpdateChallengePanel();
  void UpdateDistanceChallengePanel();
  void UpdateWaterChallengePanel();
};

}  // namespace events
