#pragma once
#include "engine/Animator.h"

namespace scene {

// The runner's animation graph: the clips of the rig below the animator `Player`, the
// parameters the runner sets and the transitions between them. The run clips call one
// stride step per foot strike; the getting-ready clip ends with ReadyToRun and the
// out-of-stamina clip with IsRecoveringFalse.
void AddRunnerGraph(engine::Animator& player);

}  // namespace scene
