#pragma once
#include "engine/Object.h"
#include "scene/MainRefs.h"

namespace scene {

// The gacha panel (entry 4 of the panel list): the four gachas with their free, 1, 11 and
// 55 buttons; the result panel with its three layouts of revealing slots, re-draw, auto
// and close; the probability panel and the level bar. Wires GachaManager's fields.
void BuildGachaPanel(engine::Object& panel, MainRefs& refs);

}  // namespace scene
