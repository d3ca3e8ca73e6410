#pragma once
#include "engine/Object.h"
#include "scene/MainRefs.h"

namespace scene {

// The contents of the ad-buff panel (entry 8 of the panel list) inside its frame: a row
// per reward with its picture, name, description and button.
void BuildAdsBuffPanel(engine::Object& panel, MainRefs& refs);

}  // namespace scene
