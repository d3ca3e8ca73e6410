#pragma once
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace run {

// One scrolling layer of a race background. Its texture slides with the runner's effort:
// the run intensity ramps up over 20 frames of running and down again when the runner
// stops, and the speed follows the runner's speed, sprint and fever up to the layer's
// cap, half as fast in water. The training room never scrolls.
class BgManager : public engine::Behaviour {
public:
  // The last layer loaded; the races and the camera read and reset its intensity.
  static BgManager* instance;

  engine::SpriteRenderer* mat = nullptr;
  float currentVoffset = 0.0f;
  float maxSpeed = 0.0f;  // texture widths per second at full effort
  int BgKind = 0;         // 1: the layer under the feet, with fixed speed caps
  float waterPow = 1.0f;
  float runValue = 0.0f;
  float cameraZoomValue = 0.0f;

  // A wide layer spans the camera's view (run/ViewSpan), reaching the top or the bottom of
  // it with fillUp or fillDown; tileWidth 0: the layer keeps its size.
  float tileWidth = 0.0f, tileHeight = 0.0f;
  bool fillUp = false, fillDown = false;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  void BgGo(float dt);
  // The scroll speed for a runner at speed s, sprint speed p and fever factor f.
  float ScrollSpeed(double s, double f, double p, bool fast) const;

private:
  // The texture phase of the layer's left edge after fitting it to the view.
  float FitToView();
};

}  // namespace run
