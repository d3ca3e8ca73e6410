/*
 * Opens the game's window, feeds SDL events to the engine's input and draws the scenes into it.
 * Open must succeed before anything else runs, since the other methods use the window and renderer
 * it makes. FitCanvas is the shared geometry: Draw places the canvas with it, and the pointer and
 * text-input code maps points through the same box, so taps land where things are drawn. Draw also
 * remembers its two scenes, which SaveScreenshot later draws again through DrawCanvas.
 */
#include "platform/SdlWindowVideo.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Game.h"
#include "engine/Input.h"
#include "platform/ArtLibrary.h"
#include "platform/FontLibrary.h"
#include "platform/SdlRenderer.h"

namespace platform {

namespace {

constexpr int kCanvasW = 1080;
constexpr int kCanvasH = 1920;

}  // namespace

Letterbox FitCanvas(int windowW, int windowH) {
  // A window with no size gets the canvas at 1:1, so the box never has a zero width for callers to
  // divide by.
  if (windowW <= 0 || windowH <= 0) return {0, 0, float(kCanvasW), float(kCanvasH)};
  // The tighter side sets the scale. An 800x1000 window gives min(0.741, 0.521), so the canvas is
  // 562.5x1000 with bars of 118.75 left and right.
  const float scale = std::min(float(windowW) / kCanvasW, float(windowH) / kCanvasH);
  const float w = kCanvasW * scale, h = kCanvasH * scale;
  return {(float(windowW) - w) * 0.5f, (float(windowH) - h) * 0.5f, w, h};
}

bool WindowToCanvas(const Letterbox& box, engine::Vec2 window, engine::Vec2& canvas) {
  // An empty box returns early and leaves canvas unwritten.
  if (box.w <= 0 || box.h <= 0) return false;
  const float x = (window.x - box.x) / box.w * kCanvasW, y = (window.y - box.y) / box.h * kCanvasH;
  canvas = {std::clamp(x, 0.0f, float(kCanvasW)), std::clamp(y, 0.0f, float(kCanvasH))};
  // Tests the unclamped point, as the clamped one would always be inside. Points exactly on the
  // edge count as inside.
  return x >= 0 && x <= kCanvasW && y >= 0 && y <= kCanvasH;
}

bool TouchToCanvas(int windowW, int windowH, engine::Vec2 normalized, engine::Vec2& canvas) {
  return WindowToCanvas(FitCanvas(windowW, windowH), {normalized.x * float(windowW), normalized.y * float(windowH)}, canvas);
}

std::pair<int, int> WindowSizeFor(int usableW, int usableH) {
  int h = int(std::lround(usableH * 0.9));
  int w = int(std::lround(h * 9.0 / 16.0));
  // A 1280x800 display gives 405x720 and skips this. A 600x1600 one first gives 810x1440, wider
  // than 540, so it becomes 540x960.
  if (w > usableW * 0.9) {
    w = int(std::lround(usableW * 0.9));
    h = int(std::lround(w * 16.0 / 9.0));
  }
  return {std::max(w, 90), std::max(h, 160)};
}

std::string KeyName(int key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "Escape";  // the device's back key
    case SDLK_SPACE: return "Space";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_BACKSPACE: return "Backspace";
    default: break;
  }
  // SDL's letter and digit keycodes are their ASCII characters, so an offset from the first one is
  // enough.
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
  // SDL orders the keypad 1 to 9 and then 0, so zero needs its own test below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, char('1' + (key - SDLK_KP_1)));
  if (key == SDLK_KP_0) return "0";
  return "";
}

// Each failure returns null and destroys the half-built object. The destructor therefore checks
// every handle, and each one is stored as soon as it exists.
std::unique_ptr<SdlWindowVideo> SdlWindowVideo::Open(const std::string& artDir, const WindowOptions& options,
                                                     std::string& error) {
  std::unique_ptr<SdlWindowVideo> video(new SdlWindowVideo());
  video->fonts_ = FontLibrary::Open(error);
  if (!video->fonts_) return nullptr;
  video->art_ = std::make_unique<ArtLibrary>(artDir);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the display: ") + SDL_GetError();
    return nullptr;
  }
  video->videoStarted_ = true;
  // SDL reads this hint when a texture is created, so it has to be set before any are made. "1"
  // asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // These bounds stand in when SDL cannot report the display's own.
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  const auto [w, h] = WindowSizeFor(usable.w, usable.h);
  // With high DPI allowed, the drawable can have more pixels than the window has units. Draw
  // therefore measures the renderer's output, while input measures the window.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  video->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!video->window_) {
    error = std::string("cannot open the game window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(video->window_, kCanvasW / 8, kCanvasH / 8);
  if (!video->CreateRenderer(options.vsync, error)) return nullptr;
  // The renderer keeps references to the art and the fonts, so both must outlive it.
  video->renderer_ = std::make_unique<SdlRenderer>(video->sdl_, *video->art_, *video->fonts_);
  // Text input (and an input method) runs only while an input box has the focus, so the
  // game's own keys are never swallowed by a composing input method.
  SDL_StopTextInput();
  return video;
}

// The accelerated renderer when it can draw into a texture (screenshots need one), else
// SDL's software one.
bool SdlWindowVideo::CreateRenderer(bool vsync, std::string& error) {
  const Uint32 wanted[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u),
                           SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE};
  for (Uint32 flags : wanted) {
    sdl_ = SDL_CreateRenderer(window_, -1, flags);
    SDL_RendererInfo info{};
    // Checks what the renderer reports, not what was asked for.
    if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE)) return true;
    // A window can hold only one renderer, so a rejected one must go before the next attempt.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
  }
  error = std::string("cannot draw in the game window: ") + SDL_GetError();
  return false;
}

SdlWindowVideo::~SdlWindowVideo() {
  // Textures belong to the SDL renderer, so their owners are released before it, and the renderer
  // before its window.
  renderer_.reset();
  canvas_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowVideo::Pointer(engine::Input& input, bool down, engine::Vec2 window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  engine::Vec2 canvas;
  const bool inside = WindowToCanvas(FitCanvas(w, h), window, canvas);
  // A touch that starts on a bar reaches nothing; a release always arrives so a held
  // button lets go.
  if (down && !inside) return;
  input.Pointer({down ? engine::PointerEvent::Kind::Down : engine::PointerEvent::Kind::Up, canvas});
}

// Runs at the start of every PollEvents. SDL is started or stopped only on a change, but the
// rectangle is sent each time, so it follows a resized window.
void SdlWindowVideo::FollowTextInput(engine::Input& input) {
  if (!input.textInputArea) {
    if (textInputOn_) {
      SDL_StopTextInput();
      // Drops any half-composed text left from the box that lost the focus.
      input.Compose("");
    }
    textInputOn_ = false;
    return;
  }
  if (!textInputOn_) SDL_StartTextInput();
  textInputOn_ = true;
  // The candidate list of an input method opens under the box, in window coordinates.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Letterbox box = FitCanvas(w, h);
  const engine::Input::Area& a = *input.textInputArea;
  const float sx = box.w / kCanvasW, sy = box.h / kCanvasH;
  // The reverse of WindowToCanvas. In an 800x1000 window a left edge at canvas x 100 lands at
  // 118.75 + 52.08, cut to 170.
  SDL_Rect rect{int(box.x + a.x0 * sx), int(box.y + a.y0 * sy), int((a.x1 - a.x0) * sx), int((a.y1 - a.y0) * sy)};
  SDL_SetTextInputRect(&rect);
}

void SdlWindowVideo::Paste(engine::Input& input) {
  if (!SDL_HasClipboardText()) return;
  char* text = SDL_GetClipboardText();
  if (text) input.TypeText(text);
  // SDL hands the clipboard text over to the caller, and SDL_free accepts null.
  SDL_free(text);
}

void SdlWindowVideo::Move(engine::Input& input, engine::Vec2 window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  engine::Vec2 canvas;
  // The result is ignored on purpose: a drag that wanders onto a bar goes on, held at the canvas
  // edge.
  WindowToCanvas(FitCanvas(w, h), window, canvas);
  input.Pointer({engine::PointerEvent::Kind::Move, canvas});
}

// Empties the whole queue even after a quit, and returns false if the window was asked to close.
bool SdlWindowVideo::PollEvents(engine::Input& input) {
  bool open = true;
  FollowTextInput(input);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; their mouse echo would tap twice.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Pointer(input, e.type == SDL_MOUSEBUTTONDOWN, {float(e.button.x), float(e.button.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // Finger positions run from 0 to 1, so 0.5 across an 800-wide window becomes 400 before
        // Pointer maps it.
        Pointer(input, e.type == SDL_FINGERDOWN, {e.tfinger.x * float(w), e.tfinger.y * float(h)});
        break;
      }
      case SDL_MOUSEMOTION:
        // Mouse movement counts only while the left button is held; plain hovering is not passed
        // on.
        if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
          Move(input, {float(e.motion.x), float(e.motion.y)});
        break;
      case SDL_FINGERMOTION: {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        Move(input, {e.tfinger.x * float(w), e.tfinger.y * float(h)});
        break;
      }
      case SDL_KEYDOWN: {
        // Ctrl+V pastes only while a box takes text, and leaves before the press can also arrive
        // as the key "V".
        if (textInputOn_ && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
          Paste(input);
          break;
        }
        const std::string name = KeyName(e.key.keysym.sym);
        if (name.empty()) break;
        // A held Backspace keeps deleting; other keys count once per press.
        if (e.key.repeat && name == "Backspace") input.KeyUp(name);
        if (!e.key.repeat || name == "Backspace") input.KeyDown(name);
        break;
      }
      case SDL_KEYUP:
        if (const std::string name = KeyName(e.key.keysym.sym); !name.empty()) input.KeyUp(name);
        break;
      case SDL_TEXTINPUT:
        // Committed text replaces the composition, so that is cleared first.
        input.Compose("");
        input.TypeText(e.text.text);
        break;
      case SDL_TEXTEDITING: input.Compose(e.edit.text); break;
      default: break;
    }
  }
  return open;
}

void SdlWindowVideo::Draw(engine::Scene& active, engine::Scene& persistent) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  const Letterbox box = FitCanvas(w, h);
  // The offset is rounded to whole pixels, 118.75 to 119, while the scale stays exact.
  const SdlRenderer::View view{std::round(box.x), std::round(box.y), box.w / kCanvasW};
  // Keeps a flag already set by DrawCanvas, even when the view itself is unchanged.
  rescaled_ = rescaled_ || !(view == renderer_->GetView());
  renderer_->SetView(view);
  renderer_->DrawScenes(active, persistent);
  // Must follow DrawScenes: the frame number is then that of the frame just drawn, and only its
  // art stays.
  if (rescaled_) renderer_->DropArtNotDrawnSince(renderer_->FrameNumber());
  rescaled_ = false;
  // These are plain pointers, so both scenes must still exist when a screenshot is taken.
  lastActive_ = &active;
  lastPersistent_ = &persistent;
}

void SdlWindowVideo::Present() { SDL_RenderPresent(sdl_); }

// On success the canvas is still the render target, because the caller has yet to read it.
// SaveScreenshot sets the window back.
bool SdlWindowVideo::DrawCanvas(std::string& error) {
  if (!canvas_) canvas_.reset(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH));
  if (!canvas_) {
    error = std::string("cannot make the screenshot canvas: ") + SDL_GetError();
    return false;
  }
  const SdlRenderer::View windowView = renderer_->GetView();
  SDL_SetRenderTarget(sdl_, canvas_.get());
  renderer_->SetView({});
  renderer_->DrawScenes(*lastActive_, *lastPersistent_);
  // With the window's view restored, the next Draw sees no change of view, so the flag below has
  // to be set by hand.
  renderer_->SetView(windowView);
  // The next window frame lets the canvas-sized rasters go again.
  rescaled_ = true;
  return true;
}

bool SdlWindowVideo::SaveScreenshot(const std::string& pngPath, std::string& error) {
  if (!lastActive_) {
    error = "no frame has been drawn yet";
    return false;
  }
  const SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot) {
    error = std::string("cannot make the screenshot image: ") + SDL_GetError();
    return false;
  }
  if (!DrawCanvas(error)) return false;
  // SDL reads from the current render target, so this comes before the switch back, which then
  // happens whether or not the read worked.
  const bool read = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  SDL_SetRenderTarget(sdl_, nullptr);
  if (!read) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(shot.get(), pngPath.c_str()) != 0) {
    error = "cannot write " + pngPath + ": " + IMG_GetError();
    return false;
  }
  return true;
}

void SdlWindowVideo::ApplyDisplay(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (fullscreen) return;
  SDL_Rect usable{0, 0, 1280, 800};
  // Uses the display the window is on now, which may not be the one it opened on.
  SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable);
  const auto [w, h] = WindowSizeFor(usable.w, usable.h);
  SDL_SetWindowSize(window_, w, h);
}

}  // namespace platform
