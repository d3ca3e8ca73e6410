#pragma once
#include "engine/Object.h"
#include "engine/Scene.h"
#include "scene/MainRefs.h"

namespace scene {

// The race overlays: the start caption with its clip, the result panel and the
// completion panel shown after the last course of a series.
void BuildRaceOverlays(engine::Object& canvas, MainRefs& refs);

}  // namespace scene
