#pragma once
#include "engine/Scene.h"
#include "scene/MainRefs.h"

namespace scene {

// The race backgrounds: for each opponent kind (and the water course) a sky, drifting
// clouds, far and middle scenery, the course's surface and the ground below it, each a
// scrolling layer with its own speed cap, carried with the runner so the course lies
// under its feet; and the snow of the winter courses. Wires PlayerManager's background
// lists and renderers and ChallengeManager's SnowEffect.
void BuildRaceStage(engine::Scene& scene, MainRefs& refs);

}  // namespace scene
