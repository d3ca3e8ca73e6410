/*
 * Checks how window points, touches and keys translate to the engine, first as plain function
 * calls and then through a real X window. The letterbox, window-size and key-name tests need no
 * display. The RealWindow tests open a window in SetUp, give it a scene or hand-made SDL events,
 * and look at what comes out: a saved picture or the engine's Input. SDL video is shared by the
 * whole process, so that fixture moves it to x11 and back to dummy around its tests.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "VideoFixture.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "platform/SdlWindowVideo.h"

namespace videotest {
namespace {

using engine::Vec2;

// One row: a point in a windowW by windowH window, the canvas point expected for it, and whether
// it lies on the canvas rather than on a bar.
struct MapCase {
  const char* name;
  int windowW, windowH;
  Vec2 window;
  Vec2 canvas;
  bool inside;
};

TEST(Letterbox, WindowPointsMapToTheCanvas) {
  const std::vector<MapCase> cases = {
      {"same size", 1080, 1920, {100, 200}, {100, 200}, true},
      {"half size", 540, 960, {270, 480}, {540, 960}, true},
      {"wide window: bars left and right", 1920, 1080, {960, 540}, {540, 960}, true},
      {"wide window: canvas top-left", 1920, 1080, {656.25f, 0}, {0, 0}, true},
      {"wide window: on the left bar", 1920, 1080, {100, 540}, {0, 960}, false},
      {"tall window: bars above and below", 540, 1200, {270, 120}, {540, 0}, true},
      {"tall window: on the bottom bar", 540, 1200, {270, 1190}, {540, 1920}, false},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 canvas;
    // A 1920x1080 window shows the canvas at scale 0.5625, 607.5 wide with a 656.25 bar on each
    // side. A point on a bar returns false yet still fills canvas, held to the nearest edge:
    // window x 100 gives 0.
    EXPECT_EQ(platform::WindowToCanvas(platform::FitCanvas(c.windowW, c.windowH), c.window, canvas), c.inside);
    EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f);
  }
}

TEST(Letterbox, TouchesAreNormalisedOverTheWholeWindow) {
  Vec2 canvas;
  EXPECT_TRUE(platform::TouchToCanvas(1920, 1080, {0.5f, 0.5f}, canvas));
  EXPECT_NEAR(canvas.x, 540, 0.01f);
  EXPECT_NEAR(canvas.y, 960, 0.01f);
  // x is 960 + 151.875 = 1111.875 window pixels; less the 656.25 bar and divided by 0.5625, that
  // is 810.
  EXPECT_TRUE(platform::TouchToCanvas(1920, 1080, {0.5f + 0.25f * 607.5f / 1920, 0.25f}, canvas));
  EXPECT_NEAR(canvas.x, 810, 0.1f);
  EXPECT_NEAR(canvas.y, 480, 0.1f);
  EXPECT_FALSE(platform::TouchToCanvas(1920, 1080, {0.1f, 0.5f}, canvas));
}

TEST(WindowSize, PortraitNinetyPercentOfTheDisplay) {
  // Height limits the first: 90% of 1040 is 936, and 936 * 9 / 16 = 526.5 becomes 527. Width
  // limits the second: 450 wide goes with 800 high.
  EXPECT_EQ(platform::WindowSizeFor(1920, 1040), std::make_pair(527, 936));
  EXPECT_EQ(platform::WindowSizeFor(500, 2000), std::make_pair(450, 800));
}

TEST(KeyNames, SdlKeysGetTheEngineNames) {
  const std::pair<int, const char*> keys[] = {
      {SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"}, {SDLK_SPACE, "Space"}, {SDLK_UP, "Up"},
      {SDLK_RETURN, "Return"}, {SDLK_KP_ENTER, "Return"}, {SDLK_BACKSPACE, "Backspace"}, {SDLK_p, "P"},
      {SDLK_a, "A"}, {SDLK_z, "Z"}, {SDLK_7, "7"}, {SDLK_KP_0, "0"}, {SDLK_KP_9, "9"}, {SDLK_F1, ""}, {SDLK_LSHIFT, ""}};
  for (auto [key, name] : keys) EXPECT_EQ(platform::KeyName(key), name) << key;
}

// Opens a real window on the X display (Xvfb in CI); skipped without one.
class RealWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: no window to open";
    // SDL picks its video driver when the subsystem starts, so the running one is shut down before
    // the variable changes.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    video_ = platform::SdlWindowVideo::Open(STRIDE_ASSETS "/art", platform::WindowOptions{}, error);
    ASSERT_TRUE(video_) << error;
  }
  void TearDown() override {
    video_.reset();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  std::unique_ptr<platform::SdlWindowVideo> video_;
};

TEST_F(RealWindow, DrawsAndSavesTheFullCanvas) {
  engine::Game game;
  engine::Scene scene{"Window", 0, &game}, persistent{"Keep", -1, &game};
  auto* box = scene.Canvas().Add<engine::Image>("Box");
  box->position = {540, 960};
  box->size = {400, 400};
  box->color = engine::Color::Hex(0x35C46A);
  video_->Draw(scene, persistent);
  const std::string path = testing::TempDir() + "stride-window.png";
  std::string error;
  ASSERT_TRUE(video_->SaveScreenshot(path, error)) << error;
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  // IMG_Load chooses a pixel layout to suit the file; converting gives the reads below one known
  // layout.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, 1080);
  EXPECT_EQ(argb->h, 1920);
  EXPECT_TRUE(Near(PixelAt(argb, 540, 960), 0x35C46A)) << Hex(PixelAt(argb, 540, 960));
  EXPECT_TRUE(Near(PixelAt(argb, 100, 100), 0x0F1522)) << Hex(PixelAt(argb, 100, 100));
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
  std::remove(path.c_str());
}

TEST_F(RealWindow, ClicksTouchesKeysAndCloseReachTheGame) {
  int w = 0, h = 0;
  SDL_GetWindowSize(video_->Window(), &w, &h);
  engine::Input input;
  video_->PollEvents(input);  // drop what the window manager sent on opening
  input = engine::Input();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.windowID = SDL_GetWindowID(video_->Window());
  e.button.x = w / 2;
  e.button.y = h / 4;
  SDL_PushEvent(&e);
  SDL_Event f{};
  f.type = SDL_FINGERUP;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.75f;
  SDL_PushEvent(&f);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&k);
  // One call drains all three events in the order they were pushed, so the mouse press comes out
  // ahead of the finger.
  EXPECT_TRUE(video_->PollEvents(input));
  const auto pointers = input.TakePointerEvents();
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_EQ(pointers[0].kind, engine::PointerEvent::Kind::Down);
  // w / 2 and h / 4 drop fractions, and in a 527x936 window one pixel spans about two canvas
  // pixels; the tolerance of 4 absorbs both.
  EXPECT_NEAR(pointers[0].position.x, 540, 4);
  EXPECT_NEAR(pointers[0].position.y, 480, 4);
  EXPECT_EQ(pointers[1].kind, engine::PointerEvent::Kind::Up);
  EXPECT_NEAR(pointers[1].position.x, 540, 4);
  EXPECT_NEAR(pointers[1].position.y, 1440, 4);
  EXPECT_TRUE(input.GetKeyDown("Escape"));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(video_->PollEvents(input));
}

}  // namespace
}  // namespace videotest
