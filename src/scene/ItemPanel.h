#pragma once
#include "engine/Object.h"
#include "scene/MainRefs.h"

namespace scene {

// The item panel (entry 3 of the panel list): four tabs, the item list of 26 grade rows and
// the relic list of 11 entries, a page at a time, with the combine-all button. Wires the
// panel fields and the item and relic pictures of ItemManager.
void BuildItemPanel(engine::Object& panel, MainRefs& refs);

}  // namespace scene
