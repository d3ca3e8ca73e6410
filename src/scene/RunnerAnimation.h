#pragma once
#include "engine/Animator.h"

namespace scene {

// The runner's animation graph: the clips of the rig below the animator `Player`, the
// parameters the runner sets and the transitions between them. Call it once the rig's
// parts hang below the animator: the clips find the parts by name and move them from
// their rest places. `legLength` is the distance from the leg joint to the ankle in world
// units; it keeps the planted foot on the belt.
//
// The run clips call one stride step and one FootSound per foot strike (and FootDust in
// the sprints); the getting-ready clip ends with SumSound and ReadyToRun, the
// out-of-stamina clip with IsRecoveringFalse.
void AddRunnerGraph(engine::Animator& player, float legLength);

}  // namespace scene
