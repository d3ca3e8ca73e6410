#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/FontLibrary.h"
#include "platform/SdlHandles.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class ArtLibrary;

// Every texture one SDL renderer draws with, made from the art and font libraries on
// first use: art by look and raster scale, rendered strings by their font cache id, the
// rounded squares boxes are cut from, and a plain white one. Sprites that look the same
// share one texture. Fully opaque textures are marked, so they can be copied without
// blending.
class TextureCache {
public:
  // A texture also serves its drawing up to two raster steps (a square root of two)
  // smaller: a growing effect keeps one texture per frame rather than one per step, and
  // the downscale stays gentle enough for plain linear filtering.
  static constexpr float kServeDown = 1.4143f;

  TextureCache(SDL_Renderer* renderer, ArtLibrary& art, FontLibrary& fonts);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct ArtTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    float rasterScale = 1.0f;  // raster pixels per native pixel
  };
  // Starts a frame: art used from here on is marked with its number.
  void BeginFrame() { ++frame_; }
  uint64_t FrameNumber() const { return frame_; }
  // The sprite's texture near the wanted scale.
  ArtTexture Art(const std::string& sprite, float wantedScale);
  // Frees the art textures not drawn since the frame.
  void DropArtNotDrawnSince(uint64_t frame);
  SDL_Texture* Text(const FontLibrary::Rendered& rendered);
  // A white rounded square of that corner radius (side 2 * radius + 2), for nine-slicing.
  SDL_Texture* Round(int radius);
  SDL_Texture* White();

  static bool IsOpaque(SDL_Texture* texture);
  static constexpr int kNotOpaque = 1 << 30;
  // For art and the box textures: how many texels in from every edge the texture is
  // opaque (0 when it has no see-through pixel), or kNotOpaque when no centred
  // rectangle of it is. A nine-sliced box whose borders are a texel wider than this has
  // an opaque middle, however it is filtered.
  int OpaqueInset(SDL_Texture* texture) const;
  // The sprite's texture near the wanted scale if one is held, without making one.
  ArtTexture HeldArt(const std::string& sprite, float wantedScale) const;
  size_t ArtHeld() const { return art_.size(); }
  size_t TextDraws() const { return textDraws_; }
  size_t TextHits() const { return textHits_; }  // strings drawn from a texture of an earlier frame

private:
  struct ArtEntry {
    TexturePtr texture;
    int w = 0, h = 0;
    uint64_t drawnFrame = 0;
  };
  using ArtTextures = std::map<std::pair<uint64_t, float>, ArtEntry>;  // by look and raster scale

  // The held texture that serves the sprite at that raster scale, or end().
  ArtTextures::const_iterator Serving(const std::string& sprite, float scale) const;
  ArtTextures::iterator MakeArt(const std::string& sprite, uint64_t look, float scale);
  // findInset: work out the opaque inset (art and boxes); otherwise only whether the
  // texture is opaque throughout (strings, made every frame).
  TexturePtr Make(SDL_Surface* surface, bool findInset = false);
  // The same, sampled at the nearest texel (for a texture of one colour).
  TexturePtr MakeFlat(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  ArtLibrary& artLibrary_;
  FontLibrary& fonts_;
  int evictionHandle_ = 0;
  uint64_t frame_ = 0;
  ArtTextures art_;
  std::unordered_map<uint64_t, TexturePtr> text_;
  std::map<int, TexturePtr> round_;
  TexturePtr white_;
  std::unordered_map<SDL_Texture*, int> insets_;  // of the textures made with findInset
  size_t textDraws_ = 0, textHits_ = 0;
};

}  // namespace platform
