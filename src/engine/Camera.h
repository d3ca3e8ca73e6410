#pragma once
#include "engine/Math.h"

namespace engine {

// Orthographic camera over the world: orthographicSize is half the view height in world units.
struct Camera {
  Vec2 position;
  float orthographicSize = 5.0f;
  float viewWidth = 1080.0f;   // logical canvas pixels
  float viewHeight = 1920.0f;

  float PixelsPerUnit() const { return viewHeight * 0.5f / orthographicSize; }
  Vec2 WorldToScreen(Vec2 w) const {
    const float ppu = PixelsPerUnit();
    return {viewWidth * 0.5f + (w.x - position.x) * ppu, viewHeight * 0.5f - (w.y - position.y) * ppu};
  }
  Vec2 ScreenToWorld(Vec2 s) const {
    const float ppu = PixelsPerUnit();
    return {(s.x - viewWidth * 0.5f) / ppu + position.x, (viewHeight * 0.5f - s.y) / ppu + position.y};
  }
};

}  // namespace engine
