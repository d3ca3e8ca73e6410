#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

// A world sprite. With frames set it is a part of a rig whose look is a numbered
// frame (the worn grade, the face, the hand gesture).
class SpriteRenderer : public Object {
public:
  using Object::Object;
  std::string sprite;
  std::vector<std::string> frames;
  int frame = 0;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  Vec2 uvOffset;          // texture scroll of the material, in texture widths
  Vec2 tiling{1, 1};

  const std::string& CurrentSprite() const {
    if (frames.empty()) return sprite;
    return frames[std::clamp(frame, 0, int(frames.size()) - 1)];
  }
  void SetFrame(int f) { frame = f; }

protected:
  std::unique_ptr<Object> CloneSelf() const override {
    return std::unique_ptr<Object>(new SpriteRenderer(*this));
  }
};

}  // namespace engine
