#include "platform/Occlusion.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// An overlap smaller than this is not worth more pieces.
constexpr float kMinOverlapArea = 48.0f * 48.0f;

Occlusion::Box Overlap(const Occlusion::Box& a, const Occlusion::Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The parts of p outside the hole (which lies inside p): the full-width bands above and
// below it, then the two sides between them.
void AddAround(const Occlusion::Box& p, const Occlusion::Box& hole, std::vector<Occlusion::Box>& out) {
  if (hole.y0 > p.y0) out.push_back({p.x0, p.y0, p.x1, hole.y0});
  if (hole.y1 < p.y1) out.push_back({p.x0, hole.y1, p.x1, p.y1});
  if (hole.x0 > p.x0) out.push_back({p.x0, hole.y0, hole.x0, hole.y1});
  if (hole.x1 < p.x1) out.push_back({hole.x1, hole.y0, p.x1, hole.y1});
}

}  // namespace

void Occlusion::Add(Box interior, size_t drawIndex) {
  const Box whole{std::ceil(interior.x0), std::ceil(interior.y0), std::floor(interior.x1), std::floor(interior.y1)};
  if (whole.Area() < kMinOverlapArea) return;
  // Biggest first: the few pieces a draw may be cut into go to the holes that save most.
  const auto at = std::find_if(occluders_.begin(), occluders_.end(),
                               [&](const Occluder& o) { return o.box.Area() < whole.Area(); });
  occluders_.insert(at, {whole, drawIndex});
}

bool Occlusion::Cut(const Box& drawn, size_t drawIndex, std::vector<Box>& pieces) const {
  pieces.clear();
  if (drawn.Area() < kMinCutArea) return false;
  pieces.push_back(drawn);
  bool cut = false;
  std::vector<Box> next;
  for (const Occluder& o : occluders_) {
    if (o.drawIndex <= drawIndex) continue;
    next.clear();
    size_t total = pieces.size();
    for (const Box& p : pieces) {
      const Box hole = Overlap(p, o.box);
      if (hole.Area() < kMinOverlapArea || total + 3 > kMaxPieces) {
        next.push_back(p);
        continue;
      }
      const size_t before = next.size();
      AddAround(p, hole, next);
      total = total - 1 + (next.size() - before);
      cut = true;
    }
    pieces.swap(next);
  }
  return cut;
}

}  // namespace platform
