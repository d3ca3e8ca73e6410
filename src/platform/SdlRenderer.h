#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/FontLibrary.h"
#include "platform/Painter.h"
#include "platform/TextureCache.h"

struct SDL_Renderer;

namespace engine {
class Object;
class Scene;
class Image;
class Bar;
class Text;
class InputBox;
class SpriteRenderer;
class ParticleSystem;
struct Camera;
}  // namespace engine

namespace platform {

class ArtLibrary;

// Walks the scene graph and draws each object onto an SDL renderer, laid out on the
// 1080x1920 canvas and placed by the view: the window and the offscreen screenshot
// renderer share it. The painter draws, the texture cache holds what it draws with.
// When the active scene changes, the old scene's art goes.
class SdlRenderer {
public:
  // A world sprite with no size of its own is drawn at this many art pixels per world
  // unit: at the training camera (orthographic size 5) one art pixel is one canvas pixel.
  static constexpr float kSpritePixelsPerUnit = 192.0f;
  // How far a held button (and what sits on it) is drawn lower.
  static constexpr float kPressedDrop = 4.0f;

  using View = Painter::View;
  using Rect = Painter::Rect;
  using Frame = Painter::Frame;

  SdlRenderer(SDL_Renderer* renderer, ArtLibrary& art, FontLibrary& fonts);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void SetView(const View& view) { painter_.SetView(view); }
  const View& GetView() const { return painter_.GetView(); }

  // Clears the canvas and draws the kept-alive scene, then the active one.
  void DrawScenes(engine::Scene& active, engine::Scene& persistent);

  struct Stats {
    size_t textDraws = 0;
    size_t textTextureHits = 0;  // texts drawn from a texture made in an earlier frame
    size_t artTextures = 0;      // held now
    // Of the last DrawScenes: copies and meshes sent to SDL, and the target pixels
    // their shapes cover (overlaps counted every time).
    size_t drawCalls = 0;
    double coveredPixels = 0;
  };
  Stats GetStats() const;
  engine::Color clearColor = engine::Color::Hex(0x0F1522);
  // Counts DrawScenes calls; art drawn in a call is marked with its number.
  uint64_t FrameNumber() const { return textures_.FrameNumber(); }
  // Frees the art textures not drawn since that frame (after a change of view, the old
  // size's rasters).
  void DropArtNotDrawnSince(uint64_t frame) { textures_.DropArtNotDrawnSince(frame); }

  // Off: nothing is left out for being hidden under what is drawn later.
  void SetCutHidden(bool on) { painter_.cutHidden = on; }

private:
  struct Shown {
    std::string sprite;
    engine::Vec2 size;
  };
  // An object in draw order with where it lands, worked out once a frame for both the
  // search for occluders and the drawing.
  struct Placed {
    const engine::Object* object;
    Frame frame;
  };
  std::vector<Placed> PlacedOf(engine::Scene& scene) const;
  // Draws one scene's world and canvas (in that order) over what is there.
  void DrawScene(engine::Scene& scene, const std::vector<Placed>& placed, size_t firstIndex);
  // Tells the painter what each object will cover with opaque pixels.
  void FindOccluders(const std::vector<Placed>& placed, size_t firstIndex);
  bool OpaqueInterior(const engine::Image& image, const Frame& frame, Rect& interior);
  // The sprite an image shows now (a held button may show another) and its size.
  Shown ShownOf(const engine::Image& image) const;
  // The raster scale an image's sprite is asked for at.
  float RasterWanted(const engine::Image& image, const std::string& sprite, const Frame& frame, Rect dst);
  Frame FrameOf(const engine::Object& o, const engine::Camera& camera) const;
  static Rect RectOf(const engine::Object& o, engine::Vec2 size, const Frame& frame);

  void DrawObject(const engine::Object& o, const Frame& frame);
  void DrawImage(const engine::Image& image, const Frame& frame);
  void DrawBar(const engine::Bar& bar, const Frame& frame);
  void DrawText(const engine::Text& text, const Frame& frame);
  void DrawInputBox(const engine::InputBox& box, const Frame& frame);
  void DrawSprite(const engine::SpriteRenderer& sprite, const Frame& frame);
  void DrawParticles(const engine::ParticleSystem& particles, const Frame& frame);

  // Draws a sprite or a rounded box into the rectangle, cut by the fill amount.
  void FilledImage(const engine::Image& image, const std::string& sprite, const Frame& frame, Rect dst);
  // The laid-out text drawn inside the box; returns the drawn width in local units.
  float TextInBox(const std::string& text, float fontSize, float minFontSize, bool wrap, bool bold, float outline,
                  engine::Color color, engine::Color outlineColor, int align, const Frame& frame, Rect box);

  // The language of the scene's texts, which picks their CJK face.
  const std::string& TextLanguage() const;

  ArtLibrary& art_;
  FontLibrary& fonts_;
  TextureCache textures_;
  Painter painter_;
  engine::Scene* scene_ = nullptr;  // the scene being drawn
  std::string sceneName_;           // of the active scene last drawn
};

}  // namespace platform
