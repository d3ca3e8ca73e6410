#pragma once
#include <string>

namespace engine {
class Input;
class Scene;
}

namespace platform {

// Draws the scene graph laid out on the logical 1080x1920 canvas and feeds the player's input.
class Video {
public:
  virtual ~Video() = default;
  // Moves window events into the input, in logical canvas pixels. False once the player
  // closed the window.
  virtual bool PollEvents(engine::Input& input) = 0;
  // Draws the kept-alive scene's objects and the active scene's (world, then canvas).
  virtual void Draw(engine::Scene& active, engine::Scene& persistent) = 0;
  // Shows what Draw drew (a window waits for this; an image in memory has it at once).
  virtual void Present() {}
  // Writes the last drawn frame as a 1080x1920 PNG; false with a reason in error. A
  // window draws at its own size, so it draws the frame again at the canvas's: call this
  // right after Draw, while the scenes given to it are unchanged and alive.
  virtual bool SaveScreenshot(const std::string& pngPath, std::string& error) = 0;
};

// No window, no drawing (headless runs without screenshots).
class NullVideo : public Video {
public:
  bool PollEvents(engine::Input&) override { return true; }
  void Draw(engine::Scene&, engine::Scene&) override {}
  bool SaveScreenshot(const std::string&, std::string& error) override {
    error = "no video: nothing is drawn";
    return false;
  }
};

}  // namespace platform
