#pragma once
#include "engine/Scene.h"
#include "scene/MainRefs.h"

namespace scene {

// The options over everything but the exit panel: sound, the second gem display, the
// languages, the coupon box, the user code, the privacy policy, quitting and the version.
void BuildOptionPanel(engine::Scene& scene, MainRefs& refs);

// Puts the named canvas object over everything built so far (the message box answers
// what is done on the options and exit panels).
void RaiseToTop(engine::Scene& scene, const char* name);

}  // namespace scene
