#pragma once
#include <cmath>

namespace run {

// How a run clip moves the rig: the cycle length at playback speed 1 (two strides, one
// per foot), the swing of legs and arms either side of upright in degrees, the forward
// lean of the body, and how much the swinging leg folds (the rig has no knee, so a
// shortened leg reads as a bent one).
struct Gait {
  float cycle, legSwing, armSwing, lean, fold;
};

// How fast the runner's clips play at speed 1, in one place. The run clips loop one
// stride cycle and call one stride step per foot strike; the animator's "SlowRunSpeed" /
// "FastRunSpeed" scale them, and those start near 1.2 at a fresh jog and near 1.75 at a
// fresh sprint (higher with level and fever). The belt under the runner is driven from
// the same numbers, so the planted foot and the belt move together.
struct RunnerPace {
  static constexpr int kStridesPerCycle = 2;
  // A jog: 2.5 strides a second at speed 1, about 4 at a steady tapping pace.
  static constexpr Gait kJog{0.8f, 24.0f, 36.0f, -8.0f, 0.16f};
  // A sprint: 4 strides a second at speed 1, 7 at a fresh sprint.
  static constexpr Gait kSprint{0.5f, 34.0f, 58.0f, -18.0f, 0.26f};
  // The super sprint once the sprint chance is maxed: 5 strides a second at speed 1.
  static constexpr Gait kSuperSprint{0.4f, 40.0f, 70.0f, -26.0f, 0.32f};
  // Breathing at rest, and the victory / defeat loops.
  static constexpr float kIdleCycle = 2.0f;
  static constexpr float kWinCycle = 0.8f;
  static constexpr float kLoseCycle = 1.6f;
  // Getting ready on the start line before a race; the race starts as it ends.
  static constexpr float kReadyClip = 1.5f;
  // Bent over, catching breath; taps are ignored until it ends.
  static constexpr float kOutOfHpClip = 2.5f;

  // How fast a planted foot travels backwards under the hip, in leg lengths per second
  // at playback speed 1: during half a cycle the leg sweeps from its forward to its
  // backward swing.
  static float FootSpeed(const Gait& g) {
    const float swing = g.legSwing * 3.14159265f / 180.0f;
    return 2.0f * std::sin(swing) / (0.5f * g.cycle);
  }
};

}  // namespace run
