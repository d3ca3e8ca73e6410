/*
 * Moves and resizes a layer to cover the view, then returns a phase that offsets the move so the
 * tiles stay still in the world. WaterSpan repeats this at each update and stores the phase, which
 * the surface adds to its own drift.
 */
#include "run/ViewSpan.h"

#include <algorithm>

#include "engine/Scene.h"
#include "run/WaterSurface.h"

namespace run {

float ViewSpan::Fit(engine::SpriteRenderer& layer, const engine::Camera& cam, float tileWidth, float tileHeight,
                    Fill fill) {
  const float halfW = cam.orthographicSize * cam.viewWidth / cam.viewHeight;
  const engine::Vec2 origin = layer.Parent() ? layer.Parent()->WorldPosition() : engine::Vec2{};
  const float left = cam.position.x - halfW - origin.x;
  layer.pivot.x = 0.0f;
  layer.position.x = left;
  layer.size.x = 2.0f * halfW;
  layer.tiling.x = layer.size.x / tileWidth;
  if (fill != Fill::None) {
    const float viewTop = cam.position.y + cam.orthographicSize - origin.y;
    const float viewBottom = cam.position.y - cam.orthographicSize - origin.y;
    // The fixed edge: the bottom of a layer that fills up, the top of one that fills down.
    const float edge = fill == Fill::Up ? layer.position.y - layer.size.y * layer.pivot.y
                                        : layer.position.y + layer.size.y * (1.0f - layer.pivot.y);
    // The edge was worked out with the old pivot; putting the pivot on it now lets the height
    // change without moving it.
    layer.pivot.y = fill == Fill::Up ? 0.0f : 1.0f;
    layer.position.y = edge;
    // The minimum keeps the height positive when the edge lies outside the view.
    layer.size.y = std::max(0.01f, fill == Fill::Up ? viewTop - edge : edge - viewBottom);
    if (tileHeight > 0.0f) layer.tiling.y = layer.size.y / tileHeight;
  }
  // A left edge at 3 with tiles 2 wide starts one and a half tiles in.
  return left / tileWidth;
}

void WaterSpan::Update(float) {
  if (Water && scene) Water->phase = ViewSpan::Fit(*Water, scene->camera, tileWidth, 0.0f, ViewSpan::Fill::None);
}

}  // namespace run
