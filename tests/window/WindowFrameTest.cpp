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
#include "engine/SpriteRenderer.h"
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

// Leaving out what opaque boxes drawn later hide must not change a pixel: a room behind
// a panel frame, a dimmed stage, plain rounded plates, a turned plate (never an
// occluder), and a small picture above the panel; world sprites are drawn mirrored, so
// the room is one of them.
TEST_F(WindowFrame, LeavingOutHiddenPixelsChangesNothingInView) {
  auto* room = scene.World().Add<engine::SpriteRenderer>("Room");
  room->sprite = "bg_training_room";
  room->size = {1080.0f / 192.0f, 1920.0f / 192.0f};
  auto* dim = scene.Canvas().Add<engine::Image>("Dim");
  dim->position = {540, 1000};
  dim->size = {1080, 1200};
  dim->color = engine::Color::Hex(0x0F1522, 0.7f);
  auto* frame = scene.Canvas().Add<engine::Image>("Frame");
  frame->position = {540, 1000};
  frame->size = {960, 1100};
  frame->sprite = "panel_frame";
  frame->sliceBorder = 32;
  auto* plate = frame->Add<engine::Image>("Plate");
  plate->position = {0, -200};
  plate->size = {800, 300};
  plate->cornerRadius = 24;
  plate->color = engine::Color::Hex(0x26324A);
  auto* turned = scene.Canvas().Add<engine::Image>("Turned");
  turned->position = {300, 300};
  turned->size = {300, 200};
  turned->rotation = 20;
  turned->color = engine::Color::Hex(0x35C46A);
  auto* icon = plate->Add<engine::Image>("Icon");
  icon->size = {120, 120};
  icon->sprite = "icon_achievements";

  Resize(519, 922);
  auto frameWith = [&](bool cut) {
    video_->Renderer().SetCutHidden(cut);
    video_->Draw(scene, persistent);
    video_->Draw(scene, persistent);  // the second frame finds the art the first one made
    const auto [w, h] = OutputSize();
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    SDL_RenderReadPixels(SDL_GetRenderer(video_->Window()), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    return std::make_pair(pixels, video_->Renderer().GetStats().coveredPixels);
  };
  const auto [whole, wholeCovered] = frameWith(false);
  const auto [cut, cutCovered] = frameWith(true);
  ASSERT_EQ(whole.size(), cut.size());
  // A piece interpolates its texture coordinates from its own corners, which may round
  // a filtered texel by one step.
  auto same = [](uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16, 24})
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
    return true;
  };
  size_t differing = 0;
  for (size_t i = 0; i < whole.size(); ++i) differing += !same(whole[i], cut[i]);
  EXPECT_EQ(differing, 0u);
  // The room and the dim lose most of what the frame covers.
  const double scale = 519.0 / 1080.0;
  EXPECT_LT(cutCovered, wholeCovered - 1.5 * 880.0 * 1020.0 * scale * scale);
}
