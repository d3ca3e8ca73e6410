#pragma once
#include <array>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"

namespace events {

// The three kinds of race that take the place of training while they last: the plain
// race against an opponent, the distance race against the clock and the water race.
// Each has its level and cool-down in the record, a result panel with a plain and a
// tripled reward, and a completion panel once its last course is beaten. Nothing of a
// running race is stored: a race cut off by quitting is simply gone.
class ChallengeManager : public engine::Behaviour {
public:
  static ChallengeManager* instance;
  enum class Kind { Plain, Distance, Water };
  // The completion panel's series numbers.
  enum Series { DistanceSeries = 1, PlainSeries = 2, WaterSeries = 3 };

  engine::Object* ChallengeResultPanel = nullptr;
  engine::Object *RewardBtn = nullptr, *AdsRewardBtn = nullptr, *OkBtn = nullptr;
  engine::Text* ChallengeResultText = nullptr;
  engine::Text* ChallengeRewradInfoText = nullptr;
  engine::Text *RewardBtnText = nullptr, *AdsRewardBtnText = nullptr, *OkBtnText = nullptr;

  bool isChallenge = false, isChallengeFinish = false;
  bool isDistanceChallenge = false, isDistanceChallengeFinish = false;
  bool isWaterChallenge = false, isWaterChallengeFinish = false;
  double challengeTotalDistance = 0.0;
  double challengeCurrentDistance = 0.0;
  double challengeOpponentDistance = 0.0;
  double distanceChallengeCurrentDistance = 0.0;
  double waterChallengeCurrentDistance = 0.0;
  int challengeCoolTimeMax = 60;
  bool isWin = false, isLose = false;
  engine::Object* SnowEffect = nullptr;
  double challengeGoldReward = 0.0, challengeExpReward = 0.0;
  engine::Text* ChallengeStartText = nullptr;
  int opponentNum = 0;
  int distanceNum = 0;
  int waterDistanceNum = 0;
  engine::Object* ChallengeTextObj = nullptr;
  bool isGiveUp = false;
  engine::Object* ChallengeCompletePanel = nullptr;
  std::array<engine::Text*, 3> ChallengeCompleteInfoText{};
  engine::Text* ChallengeCompleteBtnText = nullptr;

  bool AnyRace() const { return isChallenge || isDistanceChallenge || isWaterChallenge; }
  bool AnyFinished() const { return isChallengeFinish || isDistanceChallengeFinish || isWaterChallengeFinish; }

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;

  // The HUD buttons: open the kind's list, or give up its running race.
  void ChallengePanelGiveUp() { PanelGiveUp(Kind::Plain); }
  void ChallengeDistancePanelGiveUp() { PanelGiveUp(Kind::Distance); }
  void ChallengeWaterPanelGiveUp() { PanelGiveUp(Kind::Water); }
  // The start buttons of the lists; num is the 1-based entry (within the tab for plain races).
  void ChallengeStart(int num) { StartRace(Kind::Plain, num); }
  void DistanceChallengeStart(int num) { StartRace(Kind::Distance, num); }
  void WaterChallengeStart(int num) { StartRace(Kind::Water, num); }
  // Closes the result panel and pays num times the reward: 1 the reward button, 0 the
  // close button after a loss, 3 a watched video for the tripled reward.
  void ChallengeResultBtn(int num);
  void AdsRewardx3Btn();
  void ChallengeCompletePanelOn(int num);
  void ChallengeCompletePanelOff();

  // Decides the running race; called after every stride of either racer, by the clocks
  // and by giving up.
  void ChallegeFinishCheck();
  // The clocks of the timed races, started when the runner's getting-ready clip ends.
  void DistanceChallengeRemainTimeFun() { StartClock(Kind::Distance); }
  void WaterChallengeRemainTimeFun() { StartClock(Kind::Water); }
  void WinBtnSetActive();
  void LoseBtnSetActive();

  bool IsRunning(Kind kind) const;
  bool IsFinished(Kind kind) const;

private:
  void PanelGiveUp(Kind kind);
  void StartRace(Kind kind, int num);
  bool SelectCourse(Kind kind, int num);
  void PlaceRacers(Kind kind);
  void StartMusic(Kind kind);
  void StartClock(Kind kind);
  void ClockStep(Kind kind);
  bool CheckPlain();
  bool CheckTimed(Kind kind);
  void Decide(Kind kind, bool win);
  void ShowResultTexts(Kind kind, bool win);
  void PayReward(int num);
  void RaiseLevel(Kind kind);
  void ResetAfterResult();
  void EndFeverForRace();
  void ShowWaterLook(bool shown);
  void CoolTimeFun();
  bool& RunningFlag(Kind kind);
  bool& FinishedFlag(Kind kind);
  double& PlayerDistance(Kind kind);
  int CoolDown(Kind kind) const;
  engine::Scheduler::RoutineId clock_ = 0;
};

}  // namespace events
