#pragma once
#include <string>

#include "engine/Scene.h"
#include "platform/RigManifest.h"

namespace tools {

// A page of opponents `first` .. `first + count - 1`, each in its race figure (the
// runner's rig in its look set, or its own figure) at a moment of its run, with its
// number and English name under it.
void BuildOpponentPage(engine::Scene& scene, const platform::RigManifest& rig, int first, int count);

}  // namespace tools
