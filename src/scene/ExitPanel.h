#pragma once
#include "engine/Scene.h"
#include "scene/MainRefs.h"

namespace scene {

// The quit confirmation over everything else: three captions, quit and cancel.
void BuildExitPanel(engine::Scene& scene, MainRefs& refs);

}  // namespace scene
