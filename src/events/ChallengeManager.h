#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace events {

// The three kinds of race. Until the races are built this holds their state, which is
// what the runner, the HUD and the panels read: no race runs, none is decided.
class ChallengeManager : public engine::Behaviour {
public:
  static ChallengeManager* instance;

  bool isChallenge = false, isChallengeFinish = false;
  bool isDistanceChallenge = false, isDistanceChallengeFinish = false;
  bool isWaterChallenge = false, isWaterChallengeFinish = false;
  bool isWin = false, isLose = false, isGiveUp = false;
  double challengeTotalDistance = 0.0;
  double challengeCurrentDistance = 0.0;
  double challengeOpponentDistance = 0.0;
  double distanceChallengeCurrentDistance = 0.0;
  double waterChallengeCurrentDistance = 0.0;
  double challengeGoldReward = 0.0, challengeExpReward = 0.0;
  int challengeCoolTimeMax = 60;
  int opponentNum = 0;
  int distanceNum = 0;
  int waterDistanceNum = 0;
  engine::Text* ChallengeStartText = nullptr;
  engine::Object* ChallengeTextObj = nullptr;
  engine::Object* SnowEffect = nullptr;

  // Decides the running race; called after every distance step of either runner.
  void ChallegeFinishCheck();

  bool AnyRace() const { return isChallenge || isDistanceChallenge || isWaterChallenge; }
  bool AnyFinished() const { return isChallengeFinish || isDistanceChallengeFinish || isWaterChallengeFinish; }

  void Awake() override { instance = this; }
  void OnDestroy() override { if (instance == this) instance = nullptr; }
};

}  // namespace events
