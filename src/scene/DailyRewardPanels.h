#pragma once
#include "engine/Object.h"
#include "scene/MainRefs.h"

namespace scene {

// The attendance calendar and the offline-earnings panel, each over its own backdrop,
// built over the panel list (neither belongs to it).
void BuildDailyRewardPanels(engine::Object& canvas, MainRefs& refs);

}  // namespace scene
