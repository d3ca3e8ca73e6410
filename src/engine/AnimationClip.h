#pragma once
#include <string>
#include <vector>

namespace engine {

enum class AnimProperty { PosX, PosY, Rotation, ScaleX, ScaleY, Frame, Alpha, Active };

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

// One animated property of one object below the animator (path relative to it; "" = itself).
struct AnimTrack {
  std::string path;
  AnimProperty property = AnimProperty::PosX;
  std::vector<Keyframe> keys;  // sorted by time; linear in between, steps for Frame and Active

  float Sample(float t) const;
};

struct AnimEvent {
  float time = 0.0f;
  std::string name;
};

// A clip: tracks and events over a length in seconds.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};

}  // namespace engine
