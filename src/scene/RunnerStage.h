#pragma once
#include "engine/Scene.h"
#include "scene/MainRefs.h"

namespace scene {

// The training stage and the runner: the room, the running machine, the rigged runner
// with its animation graph, the opponent and water-race objects, and the full-screen tap
// area. Wires PlayerManager's scene objects and puts it on the runner. Call it before the
// HUD is built, so the HUD lies above the tap area and takes its own taps.
void BuildRunnerStage(engine::Scene& scene, MainRefs& refs);

}  // namespace scene
