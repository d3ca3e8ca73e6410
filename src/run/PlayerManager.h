#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "run/WaterSurface.h"

namespace record { class DataCtrl; }

namespace run {

// The runner: taps and run states, strides with their distance, stamina and goal
// rewards, the experience glide and level-ups, and the ability sums everyone reads.
class PlayerManager : public engine::Behaviour {
public:
  static PlayerManager* instance;

  enum class State : int32_t { Idle = 0, SlowRun = 1, FastRun = 2, Ready = 3, OutOfHp = 4, Win = 5, Lose = 6 };

  // --- taps and run states ---
  State state = State::Idle;
  float runCount = 0.0f;
  int fastRunCountLimit = 7;
  int sprintRunCount = 10;
  int probability = 0;
  int criticalNum = 1000;
  float clickPow = 0.0f;
  float touchPow = 0.0f;
  float runCountResetPow = 10.0f;
  bool isHpRecovering = false;
  bool isReadying = false;
  bool isFastRun = false;
  float feverSpeedBuff = 0.0f;
  float slowRunSpeed = 0.0f;
  float fastRunSpeed = 0.0f;
  float waterSpeedReducePow = 0.1f;

  // --- distance, stamina, rewards ---
  double destiExp = 0.0;
  double destiExp02 = 0.0;
  int playerMaxLv = 1000;
  double goldModeRunReward = 0.0;
  double goldModeCompleteReward = 0.0;
  float waterHpReducePow = 4.0f;
  float waterHpRestorePow = 0.5f;
  int feverMaxCount = 500;
  bool isFever = false;

  // --- ability sums (read-only for everyone else) ---
  double playerLvBuff = 1.0;
  float itemSetBuff = 1.0f;
  double feverBuffSum = 1.0;
  double feverHpReduce = 1.0;
  double playerSpeedSum = 0.0;
  double playerMaxHpSum = 0.0;
  double playerRestoreHpSum = 0.0;
  double speedNextLvSum = 0.0;
  double hpNextLvSum = 0.0;
  double restoreHpNextLvSum = 0.0;
  double goldBuffSum = 1.0;
  double expBuffSum = 1.0;
  double goldRewardSum = 0.0;
  double expRewardSum = 0.0;
  double gemToGoldPow = 1.0;

  // --- scene objects ---
  engine::Animator* Player = nullptr;
  engine::Animator* ChallengeTextAnim = nullptr;
  engine::Animator* DistanceText = nullptr;
  engine::SpriteRenderer* PlayerHandFront = nullptr;
  engine::SpriteRenderer *PlayerHair = nullptr, *PlayerBody = nullptr, *PlayerHip = nullptr,
                         *PlayerArmFront = nullptr, *PlayerArmBack = nullptr, *PlayerLegFront = nullptr,
                         *PlayerLegBack = nullptr, *PlayerFootFront = nullptr, *PlayerFootBack = nullptr;
  engine::SpriteRenderer* PlayerAnim = nullptr;  // the face
  engine::Object* OpponentObj = nullptr;
  engine::Object* PlayerOpponentObj = nullptr;
  engine::Object* TrainingBgObj = nullptr;
  // The race backgrounds' holder, shown whenever the training room is not.
  engine::Object* RaceBgObj = nullptr;
  engine::Object *WaterCostume = nullptr, *WaterHead = nullptr, *WaterParticle = nullptr;
  engine::ParticleSystem* WaterParticleSystem = nullptr;
  WaterSurface* WaterBg = nullptr;
  engine::SpriteRenderer* RunningMachineSr = nullptr;
  engine::SpriteRenderer* RunningMachineFSr = nullptr;
  std::vector<std::string> RunningMachineSprite, RunningMachineFSprite;
  std::string GoldRunningMachineSprite, GoldRunningMachineFSprite;
  engine::Vec2 PlayerOriginalPosition;
  engine::Vec2 PlayerOpponentOriginalPos;
  engine::Vec2 ChallengePos{-1.2f, -1.0f};

  // --- stage presentation ---
  // The race backgrounds: one sprite per opponent kind in each list, one renderer per
  // repeated tile in each renderer list; the water race has one sprite per layer.
  int bgSpriteNum = 0;
  std::vector<std::string> BgFloor, BgBook01, BgBook02, BgBook03, BgBook04, BgSky, BgBook01_02;
  std::string WaterBgFloor, WaterBgBook01, WaterBgBook02, WaterBgBook03, WaterBgBook04, WaterBgSky, WaterBgBook01_02;
  std::vector<engine::SpriteRenderer*> BgFloorSr, BgBookSr01, BgBookSr02, BgBookSr03, BgBookSr04, BgSkySr,
      BgBookSr01_02;
  // The belt follows the machine's look in gold mode as the two layers do.
  engine::SpriteRenderer* RunningMachineBeltSr = nullptr;
  std::string RunningMachineBeltSprite, GoldRunningMachineBeltSprite;
  engine::Object* SuperSprintEffect = nullptr;
  engine::Object* SSeffectSpawnPos = nullptr;
  // Hidden particle templates: a puff under a striking foot, a drop of sweat off the head.
  engine::Object* DustParticle = nullptr;
  engine::Object* SweatParticle = nullptr;
  engine::Object* SweatSpawnPos = nullptr;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // --- taps and run states ---
  void ScreenClickFun();
  void RunFun();
  void StateUpdate(State shown);
  void OutOfHpAnimationInvoke();
  void runCountResetInvoke();
  void ReadyToRun();
  void IsRecoveringFalse();
  void IsFastOn() { isFastRun = true; }
  void IsFastOff() { isFastRun = false; }
  void RunHand();
  void ReadyHand();
  void LoseHand();
  void RecoverHand();

  // --- distance, stamina, rewards ---
  void AddDistanceSlowRun();
  void AddDistanceFastRun();
  void AddDistanceSuperRun();
  void AddDistanceFun(float speedPow);
  void ReduceHpFun(float speedPow);
  void AddReward();
  void AddGoldModeReward();
  void ExpIncrease();
  void DistanceToZero();
  // The carry beyond the current level's requirement, for everyone who grants experience.
  void CarryExpOverflow();
  // The pop texts of a paid reward: "+" and the amounts, at 1.5 times their size; no
  // experience clears its text.
  void ShowRewardAmounts(double gold, const double* exp);

  // --- ability sums ---
  void AbilitySumUpdate();

  // --- stage presentation ---
  void PlayerSpriteUpdate();
  void UpdatePlayerFace();
  // Keeps the runner on the belt of the training machine.
  void TrainingPlacementUpdate();
  void BgSpriteSetting();
  void RunningMachineSpriteUpdate();
  void PlayerPositionScaleUpdate();
  void SuperSprintEffectOn();
  void FootSound();
  void SumSound();
  // A puff of dust under the striking foot, and now and then a drop of sweat.
  void FootDust();

private:
  void BindAnimationEvents();
  void MendHandEditedLevel(record::DataCtrl& d);
  void BindStageEvents();
  int footDustCount_ = 0;
  void TouchKeys();
  void DecayRunCount(float dt);
  void UpdateRunSpeeds();
  void PlayerHpRestore();
  bool IsWaterRace() const;
  bool IsAnyRace() const;
  double LvExp(int lv) const;
};

}  // namespace run
