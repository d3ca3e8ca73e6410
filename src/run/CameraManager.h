#pragma once
#include "engine/Behaviour.h"
#include "engine/Camera.h"

namespace run {

// The stage camera's zoom: a base view size per race kind (and per opponent in a plain
// race), widened while the runner and the opponent draw apart and relaxed back after.
class CameraManager : public engine::Behaviour {
public:
  static CameraManager* instance;

  engine::Camera* MainCamera = nullptr;
  int maxSizeChallenge = 7;
  int maxSizeDistance = 7;
  int maxSizeWater = 7;
  int maxSizeTraining = 5;
  int zoomOutLimit = 50;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // The base view size of what runs now (training, or the race that starts).
  void CameraSetting();
  void CameraZoomFun(float dt);

  // The base view size of a plain race against that opponent; -1 for numbers past the
  // table, which keep the previous size.
  static int ChallengeSizeFor(int opponentNum);

private:
  void ZoomPlainRace(float& size, float dt) const;
  void ZoomCourseRace(float& size, float base, bool finished, float dt) const;
};

}  // namespace run
