#pragma once
#include "engine/Math.h"

namespace engine {

class Object;
class Scene;
struct Camera;

// Screen-space bounds of an object's rectangle (its size placed by its pivot).
struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  Vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
};

// Maps an object's local units to canvas pixels (through the camera for world objects).
Affine ToScreen(const Object& o, const Camera& camera);
ScreenRect ScreenBounds(const Object& o, const Camera& camera);
// The topmost shown object that takes taps at this canvas position: canvas objects
// in reverse draw order, then world objects.
Object* HitTest(Scene& scene, Vec2 screen);

}  // namespace engine
