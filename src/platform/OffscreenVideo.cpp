/*
 * Renders scenes into a memory surface and can save the result as a PNG. Open builds the parts in
 * order of dependence: fonts, art, surface, SDL renderer, then the scene renderer that uses them.
 * Draw must run at least once before SaveScreenshot, which refuses until then.
 */
#include "platform/OffscreenVideo.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/Game.h"
#include "platform/ArtLibrary.h"
#include "platform/FontLibrary.h"
#include "platform/SdlRenderer.h"

namespace platform {

std::unique_ptr<OffscreenVideo> OffscreenVideo::Open(const std::string& artDir, std::string& error) {
  std::unique_ptr<OffscreenVideo> video(new OffscreenVideo());
  video->fonts_ = FontLibrary::Open(error);
  if (!video->fonts_) return nullptr;
  video->art_ = std::make_unique<ArtLibrary>(artDir);
  video->canvas_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  if (video->canvas_) video->sdl_ = SDL_CreateSoftwareRenderer(video->canvas_.get());
  // One check covers both steps, since sdl_ stays null when the surface could not be made.
  if (!video->sdl_) {
    error = std::string("cannot make the offscreen canvas: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(video->sdl_, SDL_BLENDMODE_BLEND);
  video->renderer_ = std::make_unique<SdlRenderer>(video->sdl_, *video->art_, *video->fonts_);
  return video;
}

OffscreenVideo::~OffscreenVideo() {
  renderer_.reset();  // its textures belong to the SDL renderer
  // The surface is a member and is freed after this body, so the renderer that draws into it goes
  // first. This also runs when Open fails halfway, hence the null check.
  if (sdl_) SDL_DestroyRenderer(sdl_);
}

bool OffscreenVideo::PollEvents(engine::Input&) { return true; }

void OffscreenVideo::Draw(engine::Scene& active, engine::Scene& persistent) {
  fonts_->UseLanguage(active.GetGame().textLanguage);
  renderer_->DrawScenes(active, persistent);
  // Presenting flushes the draw commands SDL has queued, so the canvas holds the finished frame.
  SDL_RenderPresent(sdl_);
  drawn_ = true;
}

bool OffscreenVideo::SaveScreenshot(const std::string& pngPath, std::string& error) {
  if (!drawn_) {
    error = "no frame has been drawn yet";
    return false;
  }
  if (IMG_SavePNG(canvas_.get(), pngPath.c_str()) != 0) {
    error = "cannot write " + pngPath + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace platform
