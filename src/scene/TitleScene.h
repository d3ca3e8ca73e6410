#pragma once
#include "engine/Scene.h"

namespace scene {

// The title screen: backdrop, the title (a drawn logo or text), the tap line, the notice
// and the version, and a control over the whole screen that starts the game.
void BuildTitleScene(engine::Scene& scene);

}  // namespace scene
