#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/Math.h"
#include "platform/FontLibrary.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {
class Object;
class Scene;
class Image;
class Button;
class Bar;
class Text;
class InputBox;
class SpriteRenderer;
class ParticleSystem;
struct Camera;
}  // namespace engine

namespace platform {

class ArtLibrary;

// Draws the scene graph onto an SDL renderer at the 1080x1920 canvas: the window and
// the offscreen screenshot renderer share it. Textures are made from the art and font
// libraries on first use and kept per renderer; sprites that look the same share one.
// When the active scene changes, the old scene's art goes.
class SdlRenderer {
public:
  // A world sprite with no size of its own is drawn at this many art pixels per world
  // unit: at the training camera (orthographic size 5) one art pixel is one canvas pixel.
  static constexpr float kSpritePixelsPerUnit = 192.0f;
  // How far a held button (and what sits on it) is drawn lower.
  static constexpr float kPressedDrop = 4.0f;

  SdlRenderer(SDL_Renderer* renderer, ArtLibrary& art, FontLibrary& fonts);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Where the 1080x1920 canvas lands on the target: its top-left corner and target pixels
  // per canvas pixel. Drawing goes straight to that size (art and text are rasterised
  // for it), and nothing is drawn outside the canvas's rectangle.
  struct View {
    float x = 0, y = 0, scale = 1.0f;
    bool operator==(const View&) const = default;
  };
  void SetView(const View& view) { view_ = view; }
  const View& GetView() const { return view_; }

  // Clears the canvas and draws the kept-alive scene, then the active one.
  void DrawScenes(engine::Scene& active, engine::Scene& persistent);
  // Draws one scene's world and canvas over what is there.
  void DrawScene(engine::Scene& scene);

  struct Stats {
    size_t textDraws = 0;
    size_t textTextureHits = 0;  // texts drawn from a texture made in an earlier frame
    size_t artTextures = 0;      // held now
  };
  const Stats& GetStats() const { return stats_; }
  engine::Color clearColor = engine::Color::Hex(0x0F1522);
  // Counts DrawScenes calls; art drawn in a call is marked with its number.
  uint64_t FrameNumber() const { return frame_; }
  // Frees the art textures not drawn since that frame (after a change of view, the old
  // size's rasters).
  void DropArtNotDrawnSince(uint64_t frame);

  // A rectangle in an object's local units with y growing downwards on screen.
  struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
  };
  // Maps an object's local units to canvas pixels with y growing down the screen (world
  // objects are flipped so every drawing routine works top-down).
  struct Frame {
    engine::Affine m;
    float scale = 1.0f;  // canvas pixels per local unit
    bool world = false;
  };

private:
  Frame FrameOf(const engine::Object& o, const engine::Camera& camera) const;
  static Rect RectOf(const engine::Object& o, engine::Vec2 size, const Frame& frame);

  void DrawObject(const engine::Object& o, const engine::Camera& camera);
  void DrawImage(const engine::Image& image, const Frame& frame);
  void DrawBar(const engine::Bar& bar, const Frame& frame);
  void DrawText(const engine::Text& text, const Frame& frame);
  void DrawInputBox(const engine::InputBox& box, const Frame& frame);
  void DrawSprite(const engine::SpriteRenderer& sprite, const Frame& frame);
  void DrawParticles(const engine::ParticleSystem& particles, const Frame& frame);

  // Drawing primitives, all in local units through the frame.
  void Blit(SDL_Texture* texture, const SDL_Rect* src, const Frame& frame, Rect dst, engine::Color tint,
            bool flipX = false);
  void NineSlice(SDL_Texture* texture, const SDL_Rect& src, float srcBorder, const Frame& frame, Rect dst,
                 float dstBorder, engine::Color tint);
  void RoundedRect(const Frame& frame, Rect dst, float radius, engine::Color color);
  void RadialFill(SDL_Texture* texture, const SDL_Rect& src, const Frame& frame, Rect dst, float amount,
                  engine::Color tint);
  // Draws a sprite or a rounded box into the rectangle, cut by the fill amount.
  void FilledImage(const engine::Image& image, const std::string& sprite, const Frame& frame, Rect dst);
  // The laid-out text drawn inside the box; returns the drawn width in local units.
  float TextInBox(const std::string& text, float fontSize, float minFontSize, bool wrap, bool bold, float outline,
                  engine::Color color, engine::Color outlineColor, int align, const Frame& frame, Rect box);

  struct ArtTextureEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t drawnFrame = 0;
  };
  using ArtTextures = std::map<std::pair<uint64_t, float>, ArtTextureEntry>;  // by look and raster scale
  // A texture also serves its drawing up to two raster steps (a square root of two)
  // smaller: a growing effect keeps one texture per frame rather than one per step, and
  // the downscale stays gentle enough for plain linear filtering.
  static constexpr float kServeDown = 1.4143f;

  // The sprite's texture near the wanted scale; rasterScale tells the one it has.
  SDL_Texture* ArtTexture(const std::string& sprite, float wantedScale, int& w, int& h, float& rasterScale);
  ArtTextures::iterator MakeArtTexture(const std::string& sprite, uint64_t look, float scale);
  SDL_Texture* TextTexture(const FontLibrary::Rendered& rendered);
  SDL_Texture* RoundTexture(int radius);
  SDL_Texture* WhiteTexture();
  void ClearCanvas();

  SDL_Renderer* renderer_;
  ArtLibrary& art_;
  FontLibrary& fonts_;
  int evictionHandle_ = 0;
  ArtTextures artTextures_;
  std::unordered_map<uint64_t, SDL_Texture*> textTextures_;
  std::map<int, SDL_Texture*> roundTextures_;
  SDL_Texture* white_ = nullptr;
  View view_;
  engine::Scene* scene_ = nullptr;  // the scene being drawn
  uint64_t frame_ = 0;
  std::string sceneName_;  // of the active scene last drawn
  Stats stats_;
};

}  // namespace platform
