/*
 * Turns a canvas position into the object a tap there lands on. HitTest searches the canvas tree
 * first and the world tree only if that finds nothing. The search compares the point with
 * ScreenBounds, which maps an object's rectangle through ToScreen, so world and canvas objects are
 * both judged in canvas pixels.
 */
#include "engine/HitTest.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace engine {

Affine ToScreen(const Object& o, const Camera& camera) {
  const Affine world = o.WorldTransform();
  if (o.GetSpace() == Space::Screen) return world;
  const float ppu = camera.PixelsPerUnit();
  // The minus flips y, as the world's y grows up and the canvas's down. With 100 pixels per unit,
  // a 1080x1920 view and the camera at (1, 2), world (1, 3) lands at (540, 860), 100 pixels above
  // the centre.
  const Affine view{ppu, 0, 0, -ppu, camera.viewWidth * 0.5f - camera.position.x * ppu,
                    camera.viewHeight * 0.5f + camera.position.y * ppu};
  return view * world;
}

ScreenRect ScreenBounds(const Object& o, const Camera& camera) {
  const Affine m = ToScreen(o, camera);
  // Local rectangles grow from the pivot along the local axes (down on screen, up in the world).
  const float x0 = -o.pivot.x * o.size.x, x1 = (1 - o.pivot.x) * o.size.x;
  const float y0 = -o.pivot.y * o.size.y, y1 = (1 - o.pivot.y) * o.size.y;
  // Rotation can make any corner the extreme one, so four are mapped. The result is the upright
  // box around them: a 100x100 square turned 45 degrees gets about 141x141.
  const Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x0, y1}), m.Apply({x1, y1})};
  ScreenRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& c : corners) {
    r.x0 = std::min(r.x0, c.x); r.x1 = std::max(r.x1, c.x);
    r.y0 = std::min(r.y0, c.y); r.y1 = std::max(r.y1, c.y);
  }
  return r;
}

static bool TakesTaps(const Object& o) {
  if (auto* im = dynamic_cast<const Image*>(&o)) return im->raycastTarget;
  if (auto* tx = dynamic_cast<const Text*>(&o)) return tx->raycastTarget;
  return false;
}

// Last drawn wins: children after their parent, later siblings after earlier ones.
static Object* TopmostIn(Object& o, Vec2 p, const Camera& camera) {
  if (!o.ActiveSelf()) return nullptr;
  // Children are tried before the parent's own rectangle, so a child reaching outside its parent
  // can still be hit.
  for (auto it = o.Children().rbegin(); it != o.Children().rend(); ++it)
    if (Object* hit = TopmostIn(**it, p, camera)) return hit;
  if (TakesTaps(o) && o.size.x > 0 && o.size.y > 0 && ScreenBounds(o, camera).Contains(p)) return &o;
  return nullptr;
}

Object* HitTest(Scene& scene, Vec2 screen) {
  if (Object* hit = TopmostIn(scene.Canvas(), screen, scene.camera)) return hit;
  return TopmostIn(scene.World(), screen, scene.camera);
}

}  // namespace engine
