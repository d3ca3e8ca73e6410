/*
 * Draws small scenes offscreen and reads single pixels back, which ties object settings to places
 * on the canvas. Canvas objects are placed in pixels from the top left, while world objects go
 * through the camera, with 192 pixels to a unit, the origin at (540, 960) and y pointing up.
 * Sample points sit a little inside or outside an expected edge, so a shift of a few pixels shows.
 * Tests that loop over cases build a new game and scene for each, so that nothing from the case
 * before is drawn.
 */
#include <gtest/gtest.h>

#include "VideoFixture.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/InputBox.h"
#include "engine/ParticleSystem.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "platform/FontLibrary.h"
#include "platform/SdlRenderer.h"

namespace videotest {
namespace {

using engine::Color;

// "Stride" as the game writes it in each script it ships.
const char* const kStrideNames[] = {"스트라이드", "ストライド", "步跃", "Страйд", "Tiếng Việt", "Stride"};

class SceneRender : public OffscreenTest {
protected:
  // The pivot of {0, 0} makes the position the top left corner, so a box at {100, 100} of size
  // {400, 200} covers x 100 to 500 and y 100 to 300.
  engine::Image* AddBox(engine::Vec2 at, engine::Vec2 size, uint32_t rgb, float radius) {
    auto* box = scene.Canvas().Add<engine::Image>("Box");
    box->position = at;
    box->size = size;
    box->pivot = {0, 0};
    box->color = Color::Hex(rgb);
    box->cornerRadius = radius;
    return box;
  }
  // Placed by its top left corner like the boxes, so the rectangle to search for glyph pixels is
  // simply position plus size.
  engine::Text* AddText(const std::string& s, engine::Vec2 at, engine::Vec2 size, uint32_t rgb) {
    auto* t = scene.Canvas().Add<engine::Text>("Label");
    t->text = s;
    t->position = at;
    t->size = size;
    t->pivot = {0, 0};
    t->color = Color::Hex(rgb);
    t->fontSize = 56;
    return t;
  }
};

TEST_F(SceneRender, DrawsBoxesBarsTextsAndSprites) {
  AddBox({100, 100}, {400, 200}, 0x3D8BFF, 24);
  auto* bar = scene.Canvas().Add<engine::Bar>("Bar");
  bar->position = {100, 400};
  bar->size = {600, 48};
  bar->pivot = {0, 0};
  // Half of 600 pixels is filled, up to x = 400, so x = 250 must show the fill and x = 550 the
  // back colour.
  bar->maxValue = 200;
  bar->value = 100;
  bar->backColor = Color::Hex(0x1C2536);
  bar->fillColor = Color::Hex(0x9CFF57);
  // One label for each script, 110 pixels apart and 100 tall, so no two boxes overlap and each can
  // be searched alone.
  for (int i = 0; i < 6; ++i) AddText(kStrideNames[i], {100, 500.0f + 110.0f * float(i)}, {700, 100}, 0xFFD23F);
  auto* disc = scene.World().Add<engine::SpriteRenderer>("Disc");
  disc->sprite = "Disc";
  disc->position = {2.0f, -1.0f};  // camera: 192 px per unit, origin at the canvas centre
  Draw();
  std::string error;
  ASSERT_TRUE(video_->SaveScreenshot("/tmp/stride-video-scene.png", error)) << error;

  EXPECT_TRUE(Near(Pixel(300, 200), 0x3D8BFF)) << Hex(Pixel(300, 200));
  // One pixel in from the corner lies outside an arc of radius 24.
  EXPECT_TRUE(Near(Pixel(101, 101), kBackground)) << "rounded corner drawn square: " << Hex(Pixel(101, 101));
  EXPECT_TRUE(Near(Pixel(250, 424), 0x9CFF57)) << Hex(Pixel(250, 424));
  EXPECT_TRUE(Near(Pixel(550, 424), 0x1C2536)) << Hex(Pixel(550, 424));
  for (int i = 0; i < 6; ++i) {
    const int y0 = 500 + 110 * i;
    // Glyph shapes depend on the font, so the test counts pixels near the text colour instead of
    // naming some. The count to the left of the box must be zero, which catches text that starts
    // too early.
    EXPECT_GT(CountNear(Canvas(), 100, y0, 800, y0 + 100, 0xFFD23F, 30), 300) << kStrideNames[i];
    EXPECT_EQ(CountNear(Canvas(), 0, y0, 100, y0 + 100, 0xFFD23F, 30), 0) << kStrideNames[i] << " left its box";
  }
  // World y points up and canvas y down, so y = -1 lies below the centre: the disc is at (924,
  // 1152).
  const int cx = 540 + 2 * 192, cy = 960 + 1 * 192;
  EXPECT_TRUE(Near(Pixel(cx, cy), 0x35C46A)) << Hex(Pixel(cx, cy));
  // At the training camera an art pixel is a canvas pixel: the disc has a radius of 48.
  EXPECT_TRUE(Near(Pixel(cx, cy - 44), 0x35C46A)) << Hex(Pixel(cx, cy - 44));
  // 44 pixels above the centre is inside the radius of 48, and 52 is outside it.
  EXPECT_TRUE(Near(Pixel(cx, cy - 52), kBackground)) << Hex(Pixel(cx, cy - 52));
}

}  // namespace
}  // namespace videotest

namespace videotest {
namespace {

struct FillCase {
  const char* name;
  engine::FillMethod method;
  float amount;
  std::vector<std::pair<int, int>> filled, empty;  // canvas points
};

// A 400 x 400 box at (100, 100): its quarters are centred on 200 and 400.
TEST_F(SceneRender, FillAmountCutsTheBox) {
  // The box spans 100 to 500, so half of it ends at 300, and points at 290 and 310 test both sides
  // of that edge. Vertical fills from the bottom. Radial starts at the top and runs clockwise: a
  // quarter covers the top right, and three quarters leave just the top left empty.
  const std::vector<FillCase> cases = {
      {"horizontal", engine::FillMethod::Horizontal, 0.5f, {{200, 300}, {290, 120}}, {{400, 300}, {310, 480}}},
      {"vertical", engine::FillMethod::Vertical, 0.5f, {{300, 400}, {120, 310}}, {{300, 200}, {480, 290}}},
      {"radial", engine::FillMethod::Radial, 0.25f, {{400, 200}, {310, 110}}, {{200, 200}, {400, 400}, {200, 400}}},
      {"radial three quarters", engine::FillMethod::Radial, 0.75f, {{400, 200}, {400, 400}, {200, 400}}, {{200, 200}}},
      {"empty", engine::FillMethod::Horizontal, 0.0f, {}, {{110, 300}, {300, 300}}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Game g;
    engine::Scene s{"Fill", 0, &g};
    auto* box = s.Canvas().Add<engine::Image>("Box");
    box->position = {100, 100};
    box->size = {400, 400};
    box->pivot = {0, 0};
    box->color = Color::Hex(0xFFC531);
    box->fillMethod = c.method;
    box->fillAmount = c.amount;
    video_->Draw(s, persistent);
    for (auto [x, y] : c.filled) EXPECT_TRUE(Near(Pixel(x, y), 0xFFC531)) << x << "," << y << " " << Hex(Pixel(x, y));
    for (auto [x, y] : c.empty) EXPECT_TRUE(Near(Pixel(x, y), kBackground)) << x << "," << y << " " << Hex(Pixel(x, y));
  }
}

// The frame art is 120 px with 24 px red corners; stretched to 600 x 240 its corners keep
// 24 px when sliced and grow five-fold when not.
TEST_F(SceneRender, NineSliceKeepsTheCornersAtTheirSize) {
  for (float border : {24.0f, 0.0f}) {
    SCOPED_TRACE(border);
    engine::Game g;
    engine::Scene s{"Slice", 0, &g};
    auto* frame = s.Canvas().Add<engine::Image>("Frame");
    frame->sprite = "Frame";
    frame->position = {100, 100};
    frame->size = {600, 240};
    frame->pivot = {0, 0};
    frame->sliceBorder = border;
    video_->Draw(s, persistent);
    EXPECT_TRUE(Near(Pixel(110, 110), 0xE5484D, 20)) << Hex(Pixel(110, 110));
    EXPECT_TRUE(Near(Pixel(690, 330), 0xE5484D, 20)) << Hex(Pixel(690, 330));
    // 60 pixels in from the left edge. Unsliced corners are stretched to 24 * 5 = 120 pixels and
    // still cover this point; sliced ones end after 24, so the blue edge shows.
    EXPECT_TRUE(Near(Pixel(160, 110), border > 0 ? 0x3D8BFF : 0xE5484D, 20)) << Hex(Pixel(160, 110));
  }
}

struct StripCase {
  const char* name;
  float offset, tiling;
  bool flipX;
  std::vector<uint32_t> quarters;  // colour at the centre of each quarter, left to right
};

// The strip art is red on its left half and blue on its right.
TEST_F(SceneRender, SpritesScrollTileAndFlip) {
  constexpr uint32_t R = 0xE5484D, B = 0x3D8BFF;
  // The art is sampled at x times tiling plus offset, wrapped to one width. The quarter centres
  // are 0.125, 0.375, 0.625 and 0.875; an offset of 0.25 moves them to 0.375, 0.625, 0.875 and
  // 0.125, which gives red, blue, blue, red.
  const std::vector<StripCase> cases = {
      {"plain", 0.0f, 1.0f, false, {R, R, B, B}},
      {"scrolled half", 0.5f, 1.0f, false, {B, B, R, R}},
      {"scrolled a quarter", 0.25f, 1.0f, false, {R, B, B, R}},
      {"scrolled backwards", -0.25f, 1.0f, false, {B, R, R, B}},
      {"tiled twice", 0.0f, 2.0f, false, {R, B, R, B}},
      {"flipped", 0.0f, 1.0f, true, {B, B, R, R}},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Game g;
    engine::Scene s{"Strip", 0, &g};
    auto* strip = s.World().Add<engine::SpriteRenderer>("Belt");
    strip->sprite = "Strip";
    strip->size = {4.0f, 1.0f};  // 768 x 192 canvas pixels around the centre
    strip->uvOffset = {c.offset, 0.0f};
    strip->tiling = {c.tiling, 1.0f};
    strip->flipX = c.flipX;
    video_->Draw(s, persistent);
    for (int q = 0; q < 4; ++q) {
      // The strip starts at 540 - 384 = 156; adding half a quarter gives the first centre, 252,
      // and the next ones follow every 192 pixels.
      const int x = 540 - 384 + 96 + 192 * q;
      EXPECT_TRUE(Near(Pixel(x, 960), c.quarters[q], 20)) << "quarter " << q << " " << Hex(Pixel(x, 960));
    }
  }
}

TEST_F(SceneRender, HeldButtonAndItsLabelDrawLower) {
  for (bool pressed : {false, true}) {
    SCOPED_TRACE(pressed);
    engine::Game g;
    engine::Scene s{"Button", 0, &g};
    auto* button = s.Canvas().Add<engine::Button>("Btn");
    button->position = {100, 100};
    button->size = {300, 120};
    button->pivot = {0, 0};
    button->color = Color::Hex(0x35C46A);
    button->pressed = pressed;
    auto* label = button->Add<engine::Image>("Mark");
    label->size = {20, 20};
    // With the button at rest the mark covers x 250 to 270 and y 110 to 130.
    label->position = {150, 10};
    label->pivot = {0, 0};
    label->color = Color::Hex(0xFFFFFF);
    video_->Draw(s, persistent);
    // The button spans y 100 to 220. Held, it must leave row 101 and reach row 222, so it moves
    // down by at least three pixels without changing its size.
    EXPECT_TRUE(Near(Pixel(250, 101), pressed ? kBackground : 0x35C46A)) << Hex(Pixel(250, 101));
    EXPECT_TRUE(Near(Pixel(250, 222), pressed ? 0x35C46A : kBackground)) << Hex(Pixel(250, 222));
    // The mark must move with its button: row 111 is inside it at rest and above it when held, and
    // row 132 the other way round.
    EXPECT_TRUE(Near(Pixel(260, 111), pressed ? 0x35C46A : 0xFFFFFF)) << Hex(Pixel(260, 111));
    EXPECT_TRUE(Near(Pixel(260, 132), pressed ? 0xFFFFFF : 0x35C46A)) << Hex(Pixel(260, 132));
  }
}

TEST_F(SceneRender, RotatedAndMirroredObjectsKeepTheirShape) {
  struct Case {
    const char* name;
    float rotation;
    engine::Vec2 scale;
    // The inside point is where the red end must appear; the outside point is the opposite end,
    // which must stay blue.
    std::pair<int, int> inside, outside;
  };
  // A 400 x 100 box centred on (540, 700); its red end marks which way it points.
  const std::vector<Case> cases = {
      {"upright", 0.0f, {1, 1}, {720, 700}, {360, 700}},
      {"quarter turn", 90.0f, {1, 1}, {540, 880}, {540, 520}},  // clockwise on screen
      {"mirrored", 0.0f, {-1, 1}, {360, 700}, {720, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Game g;
    engine::Scene s{"Turn", 0, &g};
    auto* box = s.Canvas().Add<engine::Image>("Box");
    box->position = {540, 700};
    box->rotation = c.rotation;
    box->scale = c.scale;
    box->size = {400, 100};
    box->color = Color::Hex(0x3D8BFF);
    auto* tip = box->Add<engine::Image>("Tip");
    // The tip covers the last 40 pixels of the right half, centred 180 from the middle. This is
    // why the samples lie 180 from (540, 700): at x = 720 upright, at y = 880 after a quarter
    // turn, at x = 360 mirrored.
    tip->position = {180, 0};
    tip->size = {40, 100};
    tip->color = Color::Hex(0xE5484D);
    video_->Draw(s, persistent);
    EXPECT_TRUE(Near(Pixel(c.inside.first, c.inside.second), 0xE5484D)) << Hex(Pixel(c.inside.first, c.inside.second));
    EXPECT_TRUE(Near(Pixel(c.outside.first, c.outside.second), 0x3D8BFF)) << Hex(Pixel(c.outside.first, c.outside.second));
  }
}

TEST_F(SceneRender, OutlinedTextShowsBothColoursOverTheStage) {
  // The backdrop has neither the fill nor the outline colour, so the pixels counted below can come
  // from the text alone.
  AddBox({0, 300}, {1080, 300}, 0xF3E3C8, 0);
  auto* t = AddText("12,345 Gold", {100, 350}, {880, 200}, 0xFFFFFF);
  t->outline = 3;
  t->outlineColor = Color::Hex(0x1C2536);
  Draw();
  EXPECT_GT(CountNear(Canvas(), 100, 350, 980, 550, 0xFFFFFF, 12), 500);
  EXPECT_GT(CountNear(Canvas(), 100, 350, 980, 550, 0x1C2536, 12), 500);
}

TEST_F(SceneRender, ParticlesDrawAsDiscsAtTheirSystem) {
  auto* dust = scene.World().Add<engine::ParticleSystem>("Dust");
  dust->position = {-1.0f, 1.0f};
  // Without speed the particles stay at the position of their system, where the pixel is read.
  dust->startSpeed = 0.0f;
  // Half a unit is 96 pixels across, so a disc reaches 48 from its centre and the point 80 below
  // must show the background.
  dust->startSize = 0.5f;
  dust->color = Color::Hex(0xFF6B6B);
  dust->Emit(3);
  Draw();
  EXPECT_TRUE(Near(Pixel(540 - 192, 960 - 192), 0xFF6B6B, 12)) << Hex(Pixel(540 - 192, 960 - 192));
  EXPECT_TRUE(Near(Pixel(540 - 192, 960 - 192 + 80), kBackground)) << "a particle bigger than its size";
}

TEST_F(SceneRender, FocusedInputBoxShowsACaret) {
  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused);
    engine::Game g;
    engine::Scene s{"Input", 0, &g};
    auto* box = s.Canvas().Add<engine::InputBox>("Coupon");
    box->position = {100, 100};
    box->size = {600, 100};
    box->pivot = {0, 0};
    box->color = Color::Hex(0xF2F5FA);
    box->textColor = Color::Hex(0x1C2536);
    box->placeholder = "Code";
    // Focus is kept in the game, not in the box, so the box needs no change of its own to show the
    // caret.
    if (focused) g.focusedInput = box;
    video_->Draw(s, persistent);
    // The caret stands 19 pixels in from the left edge of the box and must be missing without
    // focus.
    EXPECT_EQ(Near(Pixel(119, 150), 0x1C2536, 12), focused) << Hex(Pixel(119, 150));
    // The colour looked for lies about midway between the text and the box colour. The placeholder
    // must show in both states, so focus alone does not hide it.
    EXPECT_GT(CountNear(Canvas(), 116, 100, 400, 200, 0x8E939F, 40), 50) << "placeholder at half strength";
  }
}

TEST_F(SceneRender, ActiveSceneDrawsOverTheKeptAliveOne) {
  // Added to the persistent scene, which is drawn together with the active one.
  auto* kept = persistent.Canvas().Add<engine::Image>("Kept");
  kept->position = {300, 300};
  kept->size = {200, 200};
  kept->color = Color::Hex(0xE5484D);
  auto* own = AddBox({300, 300}, {100, 100}, 0x35C46A, 0);
  // AddBox places by the corner, so the pivot is set back to the middle to centre both boxes on
  // (300, 300). The green box then reaches 350 and the red one 400, which leaves (380, 380) to the
  // red one.
  own->pivot = {0.5f, 0.5f};
  Draw();
  EXPECT_TRUE(Near(Pixel(300, 300), 0x35C46A)) << Hex(Pixel(300, 300));
  EXPECT_TRUE(Near(Pixel(380, 380), 0xE5484D)) << Hex(Pixel(380, 380));
}

}  // namespace
}  // namespace videotest
