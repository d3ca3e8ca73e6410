#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace run {

// The opponent of a plain race: an automatic tapper driving a small copy of the runner's
// state machine, its figure (the runner's rig in a look set, or an animal, vehicle, hero
// or space figure), its place beside the runner by the gap between the two distances and
// the arrows at the screen's edge while it is out of view.
class OpponentManager : public engine::Behaviour {
public:
  static OpponentManager* instance;

  enum class State : int32_t { Idle = 0, SlowRun = 1, FastRun = 2, Ready = 3, OutOfHp = 4, Win = 5, Lose = 6 };

  // Sorting layers of the human rig: on "Defalt" it lies below the race backgrounds and
  // is never seen (its clips still run and step the race), on "Opponent" it shows.
  static constexpr int kDefaltLayer = -10;
  static constexpr int kOpponentLayer = 3;
  static constexpr int kFigureCount = 50;

  engine::Object* OpponentObj = nullptr;
  engine::Animator* Opponent = nullptr;
  engine::Vec2 OpponentOriginalPosition;
  double OpponentSpeed = 0.0;
  float runCount = 0.0f;
  State state = State::Idle;
  int fastRunCountLimit = 7;
  bool isHpRecovering = false;
  bool isReadying = false;
  bool isFastRun = false;
  std::vector<engine::Animator*> AnimalAnim;  // ten, by number - 10
  engine::Animator *ZetPackManAnim = nullptr, *DashAnim = nullptr, *ZorvikAnim = nullptr, *NeoAnim = nullptr,
                   *SuperManAnim = nullptr;
  float wheelRotateSpeed = 0.0f;
  engine::SpriteRenderer* BikeManSr = nullptr;
  std::string BikeManRun, BikeManReady;
  std::vector<engine::SpriteRenderer*> OpponentpriteMeshInstance;
  engine::SpriteRenderer* OpponentShadowSpriteRenderer = nullptr;
  engine::SpriteRenderer *OppoenentHead = nullptr, *OpponentHair = nullptr, *OpponentArmFront = nullptr,
                         *OpponentArmBack = nullptr, *OpponentBody = nullptr, *OpponentHip = nullptr,
                         *OpponentLegFront = nullptr, *OpponentLegBack = nullptr, *OpponentHandFront = nullptr,
                         *OpponentHandBack = nullptr, *OpponentFootFront = nullptr, *OpponentFootBack = nullptr,
                         *OpponentFace = nullptr;
  // The look set's own hat and chest marks over the rig (frame = look set; none for some).
  std::vector<engine::SpriteRenderer*> OpponentLookParts;
  int opponentNum = 0;
  int opponentSprintNum = 0;
  bool isSprintForBooster = false;
  float betweenDistance = 0.0f;
  engine::Vec2 targetPos;
  float opponentClickSpeed = 0.0f;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // --- called by the races ---
  void UpdateOpponentSetting(int num);
  void OpponentSpriteUpdate(int num);
  void StateUpdate(State shown);

  // --- the automatic tapper and the frame ---
  void ScreenClickFun();
  void OpponentXPositionUpdate();
  void OutOfScreenCheck();

  // --- animation events ---
  void ReadyToRun();
  void IsReadyStart() { isReadying = true; }
  void IsRecoveringFalse() { isHpRecovering = false; }
  void IsFastOn() { isFastRun = true; }
  void IsFastOff() { isFastRun = false; }
  void RunHand();
  void ReadyHand();
  void LoseHand();
  void AddDistanceSlowRun();
  void AddDistanceFastRun();
  void FootSound();
  void DistanceToZero() {}

  // The figure groups of OpponentData, by number: the animal, vehicle, hero or space
  // figure shown for it, or nullptr when the human rig runs (or nothing, from 50 on).
  static engine::Object* SpecialFigure(int num);
  // The rig's look set for a number the rig shows, else -1.
  static int LookSet(int num);

private:
  void BindEvents();
  void PressTimer(float dt);
  void DecayRunCount(float dt);
  void ShowRigLayer(int layer);
  void SetHandFrame(int offset);
  void SetBool(const char* name, bool on);
};

}  // namespace run
