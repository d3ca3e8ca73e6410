#pragma once
#include "engine/Scene.h"
#include "scene/MainRefs.h"

namespace scene {

// The main screen's interface over the stage: the status at the top, the side buttons,
// the race bars, the pop texts, the panel list with its bottom bar, the message box and
// the badges. Wires the fields of UIManager, PanelOnOffManager, MessageManager,
// CallIconManager and the running-machine panel of GoalManager. Call it after the stage
// is built, so the interface lies above the stage's tap area.
void BuildHud(engine::Scene& scene, MainRefs& refs);

}  // namespace scene
