#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Scene.h"

namespace run { class OpponentManager; }

namespace scene {

// The figures of OpponentData's groups, in number order.
struct FigureLists {
  std::vector<engine::Object*> animals, vehicles, heroes, space;
};

// Builds the 34 animal, vehicle, hero and space figures below `parent`, hidden, each with
// its own clips (and wheels, rotors, booster flames), standing on the sole line
// `soleDepth` world units below the parent. Wires the figure animators, the bike
// rider's two sprites and the wheel speed of `om` when given.
FigureLists BuildOpponentFigures(engine::Scene& scene, engine::Object& parent, run::OpponentManager* om,
                                 float soleDepth);

// The one figure of opponent `num` (10..49 without the rig's heroes), shown, for the
// gallery; nullptr for a number the rig draws.
engine::Object* BuildOpponentFigure(engine::Scene& scene, engine::Object& parent, int num, float soleDepth);

// The base view size the opponent's figure is drawn for: figures raced under a wider
// camera are drawn larger, so they still read as what they are.
float FigureScale(int num);

// The sprite a list shows as the figure's portrait; "" for a number the rig draws.
std::string FigurePortraitSprite(int num);

}  // namespace scene
