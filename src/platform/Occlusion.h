#pragma once
#include <cstddef>
#include <vector>

namespace platform {

// What later draws of a frame will cover with opaque pixels, so that a big draw under
// them (the room behind a panel, the dimmed stage) only fills what stays in view. A
// software rasteriser pays for every pixel it fills; a hidden pixel is pure waste.
// Everything is in target pixels; occluders are added in draw order before drawing.
class Occlusion {
public:
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Area() const { return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0.0f; }
  };
  // Draws smaller than this are left whole: cutting them costs more than it saves.
  static constexpr float kMinCutArea = 64.0f * 64.0f;
  // At most this many pieces a draw; past that the rest is drawn as it is.
  static constexpr size_t kMaxPieces = 16;

  void Clear() { occluders_.clear(); }
  // An opaque interior drawn by the object at that place of the draw order. Its edges are
  // taken inwards to whole pixels, so a partly covered pixel is never counted as hidden;
  // one too small to be worth a cut is not kept.
  void Add(Box interior, size_t drawIndex);
  size_t Count() const { return occluders_.size(); }

  // Cuts away from `drawn` what occluders drawn after `drawIndex` cover. Returns false
  // when nothing is cut (draw it whole); otherwise `pieces` holds what stays in view,
  // empty when all of it is hidden.
  bool Cut(const Box& drawn, size_t drawIndex, std::vector<Box>& pieces) const;

private:
  struct Occluder {
    Box box;
    size_t drawIndex;
  };
  std::vector<Occluder> occluders_;
};

}  // namespace platform
