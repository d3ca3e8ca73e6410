#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "platform/SdlHandles.h"
#include "platform/Video.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class ArtLibrary;
class FontLibrary;
class SdlRenderer;

// Where the 1080x1920 canvas sits in a window of that size: as large as fits, centred,
// with bars on the other sides.
struct Letterbox {
  float x = 0, y = 0, w = 0, h = 0;
};
Letterbox FitCanvas(int windowW, int windowH);
// A window point in canvas pixels. False when it falls on a bar; the point is then
// clamped to the canvas edge.
bool WindowToCanvas(const Letterbox& box, engine::Vec2 window, engine::Vec2& canvas);
// A touch point (0..1 across the window) in canvas pixels, the same way.
bool TouchToCanvas(int windowW, int windowH, engine::Vec2 normalized, engine::Vec2& canvas);
// A portrait 9:16 window of 90 % of the usable display height (narrower displays
// bound it by their width instead).
std::pair<int, int> WindowSizeFor(int usableW, int usableH);
// The engine's name of an SDL key ("Escape", "A", "7" …), "" for keys the game ignores.
std::string KeyName(int sdlKeycode);

struct WindowOptions {
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Stride";
};

// The game in a resizable desktop window. Each frame is drawn straight at the window's
// size, letterboxed, so a small window pays only for its own pixels; a screenshot draws
// the frame once more onto a 1080x1920 canvas texture.
class SdlWindowVideo : public Video {
public:
  static std::unique_ptr<SdlWindowVideo> Open(const std::string& artDir, const WindowOptions& options,
                                              std::string& error);
  ~SdlWindowVideo() override;

  bool PollEvents(engine::Input& input) override;
  void Draw(engine::Scene& active, engine::Scene& persistent) override;
  void Present() override;
  bool SaveScreenshot(const std::string& pngPath, std::string& error) override;

  // Switches between full screen and a window fitted to the display.
  void ApplyDisplay(bool fullscreen);
  SDL_Window* Window() const { return window_; }
  SdlRenderer& Renderer() { return *renderer_; }

private:
  SdlWindowVideo() = default;
  bool CreateRenderer(bool vsync, std::string& error);
  void Pointer(engine::Input& input, bool down, engine::Vec2 window);
  void Move(engine::Input& input, engine::Vec2 window);
  // Starts or stops the text input as a box gains or loses the focus.
  void FollowTextInput(engine::Input& input);
  void Paste(engine::Input& input);
  bool textInputOn_ = false;
  // Draws the last frame's scenes onto the canvas texture, made on first use.
  bool DrawCanvas(std::string& error);

  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<ArtLibrary> art_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  TexturePtr canvas_;  // for screenshots
  std::unique_ptr<SdlRenderer> renderer_;
  bool videoStarted_ = false;
  engine::Scene* lastActive_ = nullptr;
  engine::Scene* lastPersistent_ = nullptr;
  // Set when the last frame was drawn at another size than the one before it (the
  // window resized, or a screenshot in between): what that size alone used goes.
  bool rescaled_ = false;
};

}  // namespace platform
