#pragma once
#include <memory>
#include <string>

#include "platform/SdlHandles.h"
#include "platform/Video.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class ArtLibrary;
class FontLibrary;
class SdlRenderer;

// Draws into a 1080x1920 image in memory with SDL's software renderer: no window, so it
// works with SDL_VIDEODRIVER=dummy. Used for headless screenshots; a frame costs time
// only when the caller asks for a Draw.
class OffscreenVideo : public Video {
public:
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;

  // Opens the fonts and the art under artDir. nullptr with the reason in error.
  static std::unique_ptr<OffscreenVideo> Open(const std::string& artDir, std::string& error);
  ~OffscreenVideo() override;

  bool PollEvents(engine::Input& input) override;
  void Draw(engine::Scene& active, engine::Scene& persistent) override;
  bool SaveScreenshot(const std::string& pngPath, std::string& error) override;

  // The drawn canvas (ARGB8888), for checks.
  SDL_Surface* Canvas() const { return canvas_.get(); }
  SdlRenderer& Renderer() { return *renderer_; }
  FontLibrary& Fonts() { return *fonts_; }
  ArtLibrary& Art() { return *art_; }

private:
  OffscreenVideo() = default;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<ArtLibrary> art_;
  SurfacePtr canvas_;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  bool drawn_ = false;
};

}  // namespace platform
