#pragma once
#include "engine/Object.h"
#include "scene/MainRefs.h"

namespace scene {

// The panel list: the backdrop, one frame per panel with its title, the running-machine
// panel's contents, the close button and the two-row bottom bar with a button per panel.
void BuildPanelList(engine::Object& canvas, MainRefs& refs);

}  // namespace scene
