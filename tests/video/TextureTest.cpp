#include <gtest/gtest.h>

#include "VideoFixture.h"
#include "engine/Image.h"
#include "platform/ArtLibrary.h"
#include "platform/SdlRenderer.h"

namespace videotest {
namespace {

constexpr uint32_t kDiscGreen = 0x35C46A;
constexpr uint32_t kStripRed = 0xE5484D;

// A video of its own, so what other suites asked of the art library does not count here;
// each test starts from a renderer holding no art (a scene of another name, drawn with
// nothing in it, lets every texture go).
class Textures : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string error;
    video_ = platform::OffscreenVideo::Open(MakeArtDir().string(), error);
    ASSERT_TRUE(video_) << error;
  }
  static void TearDownTestSuite() { video_.reset(); }
  void SetUp() override {
    engine::Scene nothing{"Nothing", 9, &game};
    video_->Draw(nothing, persistent);
    ASSERT_EQ(Held(), 0u);
  }
  void Draw() { video_->Draw(scene, persistent); }
  SDL_Color Pixel(int x, int y) { return PixelAt(video_->Canvas(), x, y); }
  SDL_Surface* Canvas() { return video_->Canvas(); }
  platform::ArtLibrary& art() { return video_->Art(); }
  size_t Held() const { return video_->Renderer().GetStats().artTextures; }
  static engine::Image* AddSprite(engine::Scene& s, const std::string& sprite, engine::Vec2 at, engine::Vec2 size) {
    auto* image = s.Canvas().Add<engine::Image>(sprite);
    image->sprite = sprite;
    image->position = at;
    image->size = size;
    return image;
  }

  engine::Game game;
  engine::Scene scene{"Test", 0, &game};
  engine::Scene persistent{"Keep", -1, &game};
  static inline std::unique_ptr<platform::OffscreenVideo> video_;
};

TEST_F(Textures, DrawnArtIsHeldOnlyAsATexture) {
  AddSprite(scene, "Disc", {200, 200}, {100, 100});
  AddSprite(scene, "Frame", {540, 600}, {300, 200})->sliceBorder = 24;
  AddSprite(scene, "shirt@7", {800, 200}, {60, 60});
  Draw();
  EXPECT_EQ(Held(), 3u);
  EXPECT_EQ(art().RastersHeld(), 0u);
  const size_t made = art().Rasterisations();
  Draw();
  EXPECT_EQ(art().Rasterisations(), made);
  EXPECT_TRUE(Near(Pixel(200, 200), kDiscGreen)) << Hex(Pixel(200, 200));
}

TEST_F(Textures, SpritesThatLookTheSameShareOneTexture) {
  // "disc" is no manifest name; it falls back to disc.svg, the file of "Disc".
  AddSprite(scene, "Disc", {200, 200}, {100, 100});
  AddSprite(scene, "disc", {500, 200}, {100, 100});
  const size_t made = art().Rasterisations();
  Draw();
  EXPECT_EQ(Held(), 1u);
  EXPECT_EQ(art().Rasterisations(), made + 1);
  EXPECT_TRUE(Near(Pixel(500, 200), kDiscGreen)) << Hex(Pixel(500, 200));
}

TEST_F(Textures, ATextureServesItsDrawingUpToTwoStepsSmaller) {
  auto* disc = AddSprite(scene, "Disc", {540, 400}, {100, 100});
  Draw();
  const size_t made = art().Rasterisations();
  disc->size = {80, 80};  // the 0.84 step comes from the full-size texture
  Draw();
  EXPECT_EQ(art().Rasterisations(), made);
  EXPECT_TRUE(Near(Pixel(540, 400), kDiscGreen)) << Hex(Pixel(540, 400));
  // The disc is 96 % of its box: at 80 pixels it stays within 42 of its centre, at 100 it would not.
  EXPECT_EQ(CountNear(Canvas(), 440, 300, 640, 500, kDiscGreen, 30),
            CountNear(Canvas(), 498, 358, 582, 442, kDiscGreen, 30));
  disc->size = {50, 50};  // three steps down: a texture of its own
  Draw();
  EXPECT_EQ(art().Rasterisations(), made + 1);
  EXPECT_EQ(Held(), 2u);
}

TEST_F(Textures, AGrowingDrawingKeepsOnlyItsLargestTexture) {
  auto* strip = AddSprite(scene, "Strip", {540, 400}, {100, 25});  // half size
  Draw();
  const size_t made = art().Rasterisations();
  strip->size = {120, 30};  // the next step up takes over from the half-size texture
  Draw();
  EXPECT_EQ(art().Rasterisations(), made + 1);
  EXPECT_EQ(Held(), 1u);
  strip->size = {100, 25};
  Draw();
  EXPECT_EQ(art().Rasterisations(), made + 1);
  EXPECT_TRUE(Near(Pixel(500, 400), kStripRed)) << Hex(Pixel(500, 400));
}

TEST_F(Textures, ASceneChangeFreesTheArtOnlyTheOldSceneDrew) {
  AddSprite(persistent, "Frame", {540, 1700}, {120, 120});  // drawn whatever the scene
  AddSprite(scene, "Disc", {540, 400}, {100, 100});
  engine::Scene next{"Next", 1, &game};
  AddSprite(next, "Strip", {540, 800}, {200, 50});
  Draw();
  EXPECT_EQ(Held(), 2u);
  const size_t made = art().Rasterisations();
  video_->Draw(next, persistent);
  EXPECT_EQ(Held(), 2u);  // the frame and the strip
  EXPECT_EQ(art().Rasterisations(), made + 1);
  EXPECT_TRUE(Near(Pixel(480, 800), kStripRed)) << Hex(Pixel(480, 800));
  video_->Draw(next, persistent);
  EXPECT_EQ(art().Rasterisations(), made + 1);
  Draw();  // back: the disc is made again
  EXPECT_EQ(art().Rasterisations(), made + 2);
  EXPECT_EQ(Held(), 2u);
  EXPECT_TRUE(Near(Pixel(540, 400), kDiscGreen)) << Hex(Pixel(540, 400));
}

// SDL's software renderer samples a stretched mesh unlike a stretched copy, so it draws
// what lies under an opaque box whole: its screenshots stay as they were.
TEST_F(Textures, TheSoftwareRendererDrawsHiddenCopiesWhole) {
  AddSprite(scene, "Disc", {540, 960}, {1000, 1000});
  auto* plate = scene.Canvas().Add<engine::Image>("Plate");
  plate->position = {540, 960};
  plate->size = {800, 800};
  plate->color = engine::Color::Hex(0x26324A);
  Draw();
  Draw();
  EXPECT_NEAR(video_->Renderer().GetStats().coveredPixels, 1000.0 * 1000 + 800 * 800, 1000.0);
  EXPECT_TRUE(Near(Pixel(540, 960), 0x26324A)) << Hex(Pixel(540, 960));
}

}  // namespace
}  // namespace videotest
