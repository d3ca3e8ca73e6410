#pragma once
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "platform/RigManifest.h"
#include "scene/MainRefs.h"

namespace scene {

// The opponent of the plain race below `OpponentObj` of the runner: the runner's rig in
// the opponent's look sets, the animal, vehicle, hero and space figures with their own
// clips, wheels and booster flames, and the figure lists of OpponentData. Wires
// OpponentManager's scene objects.
void BuildOpponentStage(engine::Scene& scene, MainRefs& refs, const platform::RigManifest& rig);

// The runner's rig as the opponent wears it, named "Opponent", below `parent` on the
// "Defalt" layer: its worn parts show look set n at frame n, the face and front hand
// three gestures per look set at frame n x 3 + gesture.
engine::Animator* BuildOpponentRig(engine::Object& parent, const platform::RigManifest& rig);

// The look of the opponent's rig in look set `set` (0..19): the grades its hair,
// costume and shoes are drawn in.
struct OpponentLook {
  int hair, costume, shoes;
};
OpponentLook OpponentLookSet(int set);

}  // namespace scene
