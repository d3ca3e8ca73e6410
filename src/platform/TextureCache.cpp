/*
 * Makes SDL textures on first request and keeps them for later draws. Art and Text look in their
 * maps first, and on a miss turn a library's surface into a texture through Make and tell the
 * library to release its pixels. Round and White draw their own small surfaces instead. The
 * pointers handed out stay owned by the cache, so callers must not destroy them or keep them past
 * the entry's removal. Text entries are tied to the font library by id, and an eviction there
 * removes the texture here.
 */
#include "platform/TextureCache.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/ArtLibrary.h"

namespace platform {

namespace {

// What SDL_SetTextureUserData carries for a texture with no see-through pixel.
int kOpaqueMark = 0;

// Any other pixel format counts as see-through, which costs only the faster copy.
bool AllOpaque(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

// The pixels are not cleared here; Round and White write every one themselves.
SurfacePtr NewArgb(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ArtLibrary& art, FontLibrary& fonts)
    : renderer_(renderer), artLibrary_(art), fonts_(fonts) {
  // The listener captures this, so it must be removed before the object goes, and fonts_ must
  // outlive the cache.
  evictionHandle_ = fonts_.AddEvictionListener([this](uint64_t id) { text_.erase(id); });
}

TextureCache::~TextureCache() {
  // Unregistering comes first: a listener called during the loop below would erase from text_
  // while it is being walked.
  fonts_.RemoveEvictionListener(evictionHandle_);
  // Strings whose pixels only these textures held leave the font cache with them.
  for (auto& [id, t] : text_) fonts_.Forget(id);
}

// The mark is recognised by its address; its value means nothing.
bool TextureCache::IsOpaque(SDL_Texture* texture) { return SDL_GetTextureUserData(texture) == &kOpaqueMark; }

TexturePtr TextureCache::Make(SDL_Surface* surface) const {
  TexturePtr t(surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr);
  if (!t) return t;
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  if (AllOpaque(surface)) SDL_SetTextureUserData(t.get(), &kOpaqueMark);
  return t;
}

TextureCache::ArtTexture TextureCache::Art(const std::string& sprite, float wantedScale) {
  const float scale = artLibrary_.RasterScale(sprite, wantedScale);
  const uint64_t look = artLibrary_.LookOf(sprite);
  // Finds the smallest held raster of this look that is at least as large as needed. For scale
  // 1.0, one at 1.25 is used as it is, while one at 1.5 is too large and a new one is made.
  auto it = art_.lower_bound(std::make_pair(look, scale));
  if (it == art_.end() || it->first.first != look || it->first.second > scale * kServeDown)
    it = MakeArt(sprite, look, scale);
  it->second.drawnFrame = frame_;
  // Reports the scale of the texture found, which may be above the one asked for, so the caller
  // can size the drawing by it.
  return {it->second.texture.get(), it->second.w, it->second.h, it->first.second};
}

// Making a raster at 1.4 erases those of the same look from about 0.99 up to 1.4, so a pointer
// that Art returned earlier for this look may no longer be valid.
TextureCache::ArtTextures::iterator TextureCache::MakeArt(const std::string& sprite, uint64_t look, float scale) {
  // The new texture serves the smaller ones of its drawing that it covers.
  for (auto it = art_.lower_bound(std::make_pair(look, scale / kServeDown));
       it != art_.end() && it->first.first == look && it->first.second < scale;)
    it = art_.erase(it);
  // This is a reference into the library, so the texture and the size must be taken from it before
  // Release.
  const ArtLibrary::Raster& raster = artLibrary_.Get(sprite, scale);
  ArtEntry made;
  made.texture = Make(raster.surface.get());
  if (raster.surface) made.w = raster.surface->w, made.h = raster.surface->h;
  // The texture holds its own copy of the pixels.
  artLibrary_.Release(sprite, scale);
  // The entry is stored even when its texture is null, so later calls find it instead of
  // rasterising again.
  return art_.insert_or_assign(std::make_pair(look, scale), std::move(made)).first;
}

void TextureCache::DropArtNotDrawnSince(uint64_t frame) {
  // Art drawn in the given frame itself stays; only older entries go.
  std::erase_if(art_, [frame](const auto& entry) { return entry.second.drawnFrame < frame; });
}

SDL_Texture* TextureCache::Text(const FontLibrary::Rendered& rendered) {
  ++textDraws_;
  if (auto it = text_.find(rendered.id); it != text_.end()) {
    ++textHits_;
    return it->second.get();
  }
  TexturePtr t = Make(rendered.surface);
  // An empty text has no surface and ends here, with nothing stored.
  if (!t) return nullptr;
  // Stored before the pixels are released, because the string could not be uploaded a second time
  // from that entry. Dropping a texture from text_ therefore also calls for Forget, as in the
  // destructor.
  SDL_Texture* made = (text_[rendered.id] = std::move(t)).get();
  // The texture is the string's only copy from here on; the cache entry stays as its name.
  fonts_.ReleasePixels(rendered.id);
  return made;
}

SDL_Texture* TextureCache::Round(int radius) {
  if (auto it = round_.find(radius); it != round_.end()) return it->second.get();
  // Corners anti-aliased by 4x4 supersampling; tinted and nine-sliced to any box of
  // that corner radius.
  const int side = 2 * radius + 2;
  // The two extra pixels form the straight middle that nine-slicing stretches: radius 8 gives a
  // side of 18.
  SurfacePtr s = NewArgb(side, side);
  if (!s) return nullptr;
  const float rr = float(radius) * float(radius);
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < side; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const float px = float(x) + (float(sx) + 0.5f) / 4.0f, py = float(y) + (float(sy) + 0.5f) / 4.0f;
          // The distance past the corner's centre line, zero in the middle band. A radius of 0
          // makes every sample pass, giving a solid 2x2 square.
          const float dx = std::max({float(radius) - px, 0.0f, px - float(side - radius)});
          const float dy = std::max({float(radius) - py, 0.0f, py - float(side - radius)});
          inside += dx * dx + dy * dy <= rr;
        }
      }
      // Coverage goes into alpha alone: 8 of 16 samples give 128. The colour stays white even
      // where alpha is 0, so linear filtering brings no dark fringe into the edge.
      row[x] = (uint32_t(std::lround(float(inside) * 255.0f / 16.0f)) << 24) | 0x00FFFFFFu;
    }
  }
  return (round_[radius] = Make(s.get())).get();
}

SDL_Texture* TextureCache::White() {
  // A failed attempt leaves white_ empty, so the next call tries again.
  if (white_) return white_.get();
  SurfacePtr s = NewArgb(4, 4);
  if (!s) return nullptr;
  SDL_FillRect(s.get(), nullptr, 0xFFFFFFFFu);
  white_ = Make(s.get());
  return white_.get();
}

}  // namespace platform
