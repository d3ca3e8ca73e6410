#pragma once
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"

namespace run {

// Keeps a wide stage layer exactly as wide as the camera's view (and, when it fills up or
// down, as tall as the view above or below its fixed edge), its tiles anchored in the
// world. The renderer then never draws a layer past the screen's edge, which would make
// the software renderer copy it through a temporary surface of its whole size.
struct ViewSpan {
  enum class Fill { None, Up, Down };
  // Fits the layer (whose parent never turns or scales) and returns the texture phase of
  // its left edge, in tiles of tileWidth; tileHeight 0 stretches one tile over the height.
  static float Fit(engine::SpriteRenderer& layer, const engine::Camera& camera, float tileWidth, float tileHeight,
                   Fill fill);
};

class WaterSurface;

// The water race's surface spanning the view; its current keeps drifting under the fit.
class WaterSpan : public engine::Behaviour {
public:
  WaterSurface* Water = nullptr;
  float tileWidth = 1.0f;
  void Update(float dt) override;
};

}  // namespace run
