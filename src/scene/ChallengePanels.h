#pragma once
#include "engine/Object.h"
#include "engine/Scene.h"
#include "scene/MainRefs.h"

namespace scene {

// Fills the plain, distance and water challenge lists (entries 6, 7 and 10 of the panel
// list) inside their frames; the course pagers live on `holder`, which always shows.
void BuildChallengePanels(engine::Scene& scene, engine::Object& holder, MainRefs& refs);

}  // namespace scene
