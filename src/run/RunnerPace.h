#pragma once

namespace run {

// How fast the runner's clips play at speed 1, in one place. The run clips loop one
// stride cycle (two strides, one per foot) and call one stride step per foot strike;
// the animator's "SlowRunSpeed" / "FastRunSpeed" scale them, and those start near 1.2
// at a fresh jog and near 1.75 at a fresh sprint (higher with level and fever).
struct RunnerPace {
  static constexpr int kStridesPerCycle = 2;
  // A jog: 2.5 strides a second at speed 1, about 4 at a steady tapping pace.
  static constexpr float kSlowRunCycle = 0.8f;
  // A sprint: 4 strides a second at speed 1, 7 at a fresh sprint.
  static constexpr float kFastRunCycle = 0.5f;
  // The super sprint once the sprint chance is maxed: 5 strides a second at speed 1.
  static constexpr float kSuperFastRunCycle = 0.4f;
  // Breathing at rest, and the victory / defeat loops.
  static constexpr float kIdleCycle = 2.0f;
  static constexpr float kWinCycle = 0.8f;
  static constexpr float kLoseCycle = 1.6f;
  // Getting ready on the start line before a race; the race starts as it ends.
  static constexpr float kReadyClip = 1.5f;
  // Bent over, catching breath; taps are ignored until it ends.
  static constexpr float kOutOfHpClip = 2.5f;
};

}  // namespace run
