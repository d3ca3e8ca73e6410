#pragma once
#include "engine/Object.h"
#include "scene/MainRefs.h"

namespace scene {

// Where floating reward tokens land: built over the stage's tap area and under the HUD,
// with the hidden token template.
void BuildRandomRewardStage(engine::Object& canvas, MainRefs& refs);
// The panel a tapped token opens, over everything else.
void BuildRandomRewardPanel(engine::Object& canvas, MainRefs& refs);

}  // namespace scene
