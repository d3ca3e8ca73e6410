// Cutting a draw around what later draws cover: the pieces left must cover exactly the
// part of the draw in view, never overlap, and only later draws may hide earlier ones.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Occlusion.h"

namespace {

using platform::Occlusion;
using Box = Occlusion::Box;

bool Inside(const Box& b, float x, float y) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; }

// How many pieces hold each pixel centre of the draw, against what should be in view.
void ExpectExactCover(const Box& drawn, const std::vector<Box>& holes, const std::vector<Box>& pieces) {
  for (float y = drawn.y0 + 0.5f; y < drawn.y1; y += 1.0f) {
    for (float x = drawn.x0 + 0.5f; x < drawn.x1; x += 1.0f) {
      int holding = 0;
      for (const Box& p : pieces) holding += Inside(p, x, y);
      bool hidden = false;
      for (const Box& h : holes) hidden = hidden || Inside(h, x, y);
      ASSERT_EQ(holding, hidden ? 0 : 1) << "pixel " << x << "," << y;
    }
  }
}

TEST(Occlusion, PiecesCoverExactlyWhatStaysInView) {
  const Box drawn{0, 0, 400, 300};
  const struct {
    const char* what;
    std::vector<Box> occluders;
  } cases[] = {
      {"a panel in the middle", {{50, 60, 350, 250}}},
      {"a bar across the top", {{-10, -10, 410, 80}}},
      {"two boxes side by side", {{20, 100, 180, 200}, {220, 100, 380, 280}}},
      {"overlapping boxes", {{40, 40, 240, 240}, {140, 140, 390, 290}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Occlusion occlusion;
    for (const Box& o : c.occluders) occlusion.Add(o, 5);
    std::vector<Box> pieces;
    ASSERT_TRUE(occlusion.Cut(drawn, 1, pieces));
    EXPECT_LE(pieces.size(), Occlusion::kMaxPieces);
    ExpectExactCover(drawn, c.occluders, pieces);
  }
}

TEST(Occlusion, OnlyLaterWholePixelsOfABigEnoughBoxHide) {
  Occlusion occlusion;
  occlusion.Add({10.4f, 10.6f, 200.5f, 150.2f}, 3);
  std::vector<Box> pieces;
  EXPECT_FALSE(occlusion.Cut({0, 0, 300, 300}, 3, pieces)) << "drawn by the same object";
  EXPECT_FALSE(occlusion.Cut({0, 0, 300, 300}, 7, pieces)) << "drawn over the box";
  EXPECT_FALSE(occlusion.Cut({0, 0, 40, 40}, 1, pieces)) << "too small to be worth cutting";
  ASSERT_TRUE(occlusion.Cut({0, 0, 300, 300}, 1, pieces));
  // Partly covered edge pixels stay in view: the hole is (11, 11)-(200, 150).
  ExpectExactCover({0, 0, 300, 300}, {{11, 11, 200, 150}}, pieces);

  Occlusion tiny;
  tiny.Add({0, 0, 20, 20}, 9);
  EXPECT_EQ(tiny.Count(), 0u) << "a box too small to save anything is not kept";
}

TEST(Occlusion, AllHiddenLeavesNoPieceAndManyBoxesStopAtTheCap) {
  Occlusion cover;
  cover.Add({-5, -5, 505, 505}, 2);
  std::vector<Box> pieces;
  ASSERT_TRUE(cover.Cut({0, 0, 500, 500}, 0, pieces));
  EXPECT_TRUE(pieces.empty());

  Occlusion grid;
  for (float x = 0; x < 800; x += 100)
    for (float y = 0; y < 800; y += 100) grid.Add({x + 10, y + 10, x + 90, y + 90}, 1);
  ASSERT_TRUE(grid.Cut({0, 0, 800, 800}, 0, pieces));
  EXPECT_LE(pieces.size(), Occlusion::kMaxPieces);
  // What was not cut for the cap is drawn: every pixel is held at most once, and every
  // pixel outside the boxes exactly once.
  for (float y = 0.5f; y < 800; y += 7.0f) {
    for (float x = 0.5f; x < 800; x += 7.0f) {
      int holding = 0;
      for (const Box& p : pieces) holding += Inside(p, x, y);
      const bool inBox = std::fmod(x, 100.0f) >= 10 && std::fmod(x, 100.0f) < 90 && std::fmod(y, 100.0f) >= 10 &&
                         std::fmod(y, 100.0f) < 90;
      ASSERT_LE(holding, 1);
      if (!inBox) {
        ASSERT_EQ(holding, 1) << x << "," << y;
      }
    }
  }
}

}  // namespace
