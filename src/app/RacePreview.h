#pragma once
#include "engine/Game.h"

namespace app {

// Puts a running Main scene into a race the way a race start leaves it, for the race
// preview pictures and the race benchmarks: the race flags and course, the runner's and
// the opponent's places, looks and getting-ready states. The race itself (its clocks
// and finish) is the races' own; this only sets the stage.
struct RacePreview {
  enum class Kind { Plain, Distance, Water };
  // num: the opponent number (plain), or the course index (distance, water).
  static bool Start(engine::Game& game, Kind kind, int num);
};

}  // namespace app
