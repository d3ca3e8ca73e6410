// The window draws at its own size: whatever the window's shape, the canvas sits
// letterboxed in it, a click lands on the canvas point drawn under it, and a frame costs
// the window's pixels rather than the canvas's.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "XvfbDisplay.h"
#include "engine/Game.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlWindowVideo.h"
#include "support/RunStride.h"

namespace {

constexpr uint32_t kGreen = 0x35C46A, kRed = 0xE5484D, kBackground = 0x0F1522;

class WindowFrame : public ::testing::Test {
protected:
  void SetUp() override {
    if (!display_.Ready()) GTEST_SKIP() << display_.WhyNot();
    setenv("DISPLAY", display_.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    platform::WindowOptions options;
    options.vsync = false;
    video_ = platform::SdlWindowVideo::Open(STRIDE_ASSETS "/art", options, error);
    ASSERT_TRUE(video_) << error;
    // A green box in the middle of the canvas and a red one in its top-left corner.
    AddBox("Middle", {540, 960}, {400, 400}, kGreen);
    AddBox("Corner", {50, 50}, {100, 100}, kRed);
  }
  void TearDown() override { video_.reset(); }

  void AddBox(const char* name, engine::Vec2 at, engine::Vec2 size, uint32_t rgb) {
    auto* box = scene.Canvas().Add<engine::Image>(name);
    box->position = at;
    box->size = size;
    box->color = engine::Color::Hex(rgb);
  }
  // Waits until the renderer draws at the size. GL takes the window's new size at the
  // next swap, so one frame is shown first, as the game's loop does every frame.
  void SettleAt(int w, int h) {
    for (int i = 0; i < 100 && OutputSize() != std::make_pair(w, h); ++i) {
      engine::Input ignored;
      video_->PollEvents(ignored);
      SDL_Delay(10);
    }
    video_->Draw(scene, persistent);
    video_->Present();
  }
  void Resize(int w, int h) {
    SDL_SetWindowSize(video_->Window(), w, h);
    SettleAt(w, h);
  }
  std::pair<int, int> OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(video_->Window()), &w, &h);
    return {w, h};
  }
  // The window's pixel at (x, y) of the frame just drawn, as 0xRRGGBB.
  uint32_t DrawnPixel(int x, int y) {
    SDL_Rect one{x, y, 1, 1};
    uint32_t argb = 0;
    SDL_RenderReadPixels(SDL_GetRenderer(video_->Window()), &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    return argb & 0xFFFFFF;
  }
  static bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    return true;
  }
  // Where a left click at the window point reaches the game: the canvas point, or
  // nothing when it falls on a bar.
  std::vector<engine::PointerEvent> Click(int x, int y) {
    engine::Input input;
    video_->PollEvents(input);
    input = engine::Input();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.windowID = SDL_GetWindowID(video_->Window());
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    video_->PollEvents(input);
    return input.TakePointerEvents();
  }

  window_test::XvfbDisplay display_;
  std::unique_ptr<platform::SdlWindowVideo> video_;
  engine::Game game;
  engine::Scene scene{"Window", 0, &game}, persistent{"Keep", -1, &game};
};

TEST_F(WindowFrame, EveryWindowShapeLetterboxesDrawsAtItsSizeAndHitsWhatIsDrawn) {
  const struct {
    const char* name;
    int w, h;
  } shapes[] = {{"portrait, half the canvas", 540, 960}, {"wide", 1000, 600}, {"tall", 400, 1000},
                {"most of the display", 900, 1600}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Resize(shape.w, shape.h);
    ASSERT_EQ(OutputSize(), std::make_pair(shape.w, shape.h));
    video_->Draw(scene, persistent);
    const platform::Letterbox box = platform::FitCanvas(shape.w, shape.h);
    const float scale = box.w / 1080.0f;
    auto at = [&](float cx, float cy) { return std::make_pair(int(box.x + cx * scale), int(box.y + cy * scale)); };

    const auto [mx, my] = at(540, 960);
    EXPECT_TRUE(Near(DrawnPixel(mx, my), kGreen)) << std::hex << DrawnPixel(mx, my);
    const auto [rx, ry] = at(20, 20);
    EXPECT_TRUE(Near(DrawnPixel(rx, ry), kRed)) << std::hex << DrawnPixel(rx, ry);
    const auto [bx, by] = at(300, 300);
    EXPECT_TRUE(Near(DrawnPixel(bx, by), kBackground)) << std::hex << DrawnPixel(bx, by);
    if (box.x >= 2) {
      EXPECT_EQ(DrawnPixel(int(box.x) - 2, shape.h / 2), 0u) << "the side bars are black";
    }
    if (box.y >= 2) {
      EXPECT_EQ(DrawnPixel(shape.w / 2, int(box.y) - 2), 0u) << "the top bar is black";
    }
    // The two boxes, counted in window pixels: a quarter of their canvas pixels when the
    // window is half the canvas's size.
    const double canvasPixels = 1080.0 * 1920.0 * scale * scale;
    EXPECT_NEAR(video_->Renderer().GetStats().coveredPixels, (400.0 * 400 + 100 * 100) * scale * scale,
                canvasPixels * 0.01);

    const auto down = Click(mx, my);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_NEAR(down[0].position.x, 540, 3);
    EXPECT_NEAR(down[0].position.y, 960, 3);
    if (box.x >= 2) {
      EXPECT_TRUE(Click(int(box.x) - 2, shape.h / 2).empty()) << "a click on a bar reaches nothing";
    }
    if (box.y >= 2) {
      EXPECT_TRUE(Click(shape.w / 2, int(box.y) - 2).empty()) << "a click on a bar reaches nothing";
    }
  }
}

// Xvfb has no window manager to move a full-screen window into the display's corner, so
// its pixels are not all on the screen to read back; where the canvas goes and where a
// click lands are checked instead.
TEST_F(WindowFrame, FullScreenLetterboxesTheWholeDisplay) {
  video_->ApplyDisplay(true);
  SDL_DisplayMode mode{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0) << SDL_GetError();
  SettleAt(mode.w, mode.h);
  ASSERT_EQ(OutputSize(), std::make_pair(mode.w, mode.h));
  const platform::Letterbox box = platform::FitCanvas(mode.w, mode.h);
  const platform::SdlRenderer::View view = video_->Renderer().GetView();
  EXPECT_NEAR(view.x, box.x, 0.5f);
  EXPECT_NEAR(view.y, box.y, 0.5f);
  EXPECT_NEAR(view.scale, box.w / 1080.0f, 1e-4f);
  const auto down = Click(mode.w / 2, mode.h / 2);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_NEAR(down[0].position.x, 540, 3);
  EXPECT_NEAR(down[0].position.y, 960, 3);
  // Back in a window, the window's own size rules again.
  video_->ApplyDisplay(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(video_->Window(), &w, &h);
  SettleAt(w, h);
  EXPECT_NEAR(video_->Renderer().GetView().scale, platform::FitCanvas(w, h).w / 1080.0f, 1e-4f);
}

// --frame-stats: every part of every frame, summed up at quit.
TEST(FrameStats, PrintedAtQuitForEveryPartOfTheFrame) {
  test::TempDir dir("stride-frame-stats-");
  const test::Result run = test::RunStride("--headless --scene Main --frames 30 --frame-stats --data-dir " +
                                           (dir.path / "data").string());
  ASSERT_EQ(run.code, 0) << run.out;
  for (const char* part : {"update", "draw", "present", "frame"}) {
    const size_t at = run.out.find(std::string("frame-stats ") + part);
    ASSERT_NE(at, std::string::npos) << part << "\n" << run.out;
    const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
    EXPECT_NE(line.find("count 30 "), std::string::npos) << line;
    for (const char* figure : {" median ", " p95 ", " max "}) EXPECT_NE(line.find(figure), std::string::npos) << line;
  }
}

}  // namespace
