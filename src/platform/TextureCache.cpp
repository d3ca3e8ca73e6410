#include "platform/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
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

// How far in from every edge the surface is opaque (see OpaqueInset). Pixels nearer an
// edge than the inset found so far cannot raise it, so most of them are never read.
int OpaqueInsetOf(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return TextureCache::kNotOpaque;
  int inset = 0;
  for (int y = 0; y < s->h; ++y) {
    const int dy = std::min(y, s->h - 1 - y);
    if (dy < inset) continue;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = inset; x < s->w - inset; ++x)
      if ((row[x] >> 24) != 0xFF) inset = std::max(inset, std::min({x, s->w - 1 - x, dy}) + 1);
  }
  return 2 * inset >= std::min(s->w, s->h) ? TextureCache::kNotOpaque : inset;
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

int TextureCache::OpaqueInset(SDL_Texture* texture) const {
  const auto it = insets_.find(texture);
  return it == insets_.end() ? kNotOpaque : it->second;
}

TexturePtr TextureCache::Make(SDL_Surface* surface, bool findInset) {
  TexturePtr t(surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr);
  if (!t) return t;
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  // A new texture may sit where a freed one did, so its entry is always written.
  const int inset = findInset ? OpaqueInsetOf(surface) : (AllOpaque(surface) ? 0 : kNotOpaque);
  if (inset == 0) SDL_SetTextureUserData(t.get(), &kOpaqueMark);
  if (inset == kNotOpaque) insets_.erase(t.get());
  else insets_[t.get()] = inset;
  return t;
}

// Plain white gives the same colour however it is filtered, and a software rasteriser
// reads a quarter of the texels for the nearest one.
TexturePtr TextureCache::MakeFlat(SDL_Surface* surface) {
  TexturePtr t = Make(surface, true);
  if (t) SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
  return t;
}

TextureCache::ArtTextures::const_iterator TextureCache::Serving(const std::string& sprite, float scale) const {
  const uint64_t look = artLibrary_.LookOf(sprite);
  const auto it = art_.lower_bound(std::make_pair(look, scale));
  if (it == art_.end() || it->first.first != look || it->first.second > scale * kServeDown) return art_.end();
  return it;
}

TextureCache::ArtTexture TextureCache::Art(const std::string& sprite, float wantedScale) {
  const float scale = artLibrary_.RasterScale(sprite, wantedScale);
  const auto held = Serving(sprite, scale);
  auto it = art_.erase(held, held);  // erases nothing: the same place as a mutable iterator
  if (it == art_.end()) it = MakeArt(sprite, artLibrary_.LookOf(sprite), scale);
  it->second.drawnFrame = frame_;
  return {it->second.texture.get(), it->second.w, it->second.h, it->first.second};
}

TextureCache::ArtTexture TextureCache::HeldArt(const std::string& sprite, float wantedScale) const {
  const auto it = Serving(sprite, artLibrary_.RasterScale(sprite, wantedScale));
  if (it == art_.end()) return {};
  return {it->second.texture.get(), it->second.w, it->second.h, it->first.second};
}

TextureCache::ArtTextures::iterator TextureCache::MakeArt(const std::string& sprite, uint64_t look, float scale) {
  // The new texture serves the smaller ones of its drawing that it covers.
  for (auto it = art_.lower_bound(std::make_pair(look, scale / kServeDown));
       it != art_.end() && it->first.first == look && it->first.second < scale;)
    it = art_.erase(it);
  const ArtLibrary::Raster& raster = artLibrary_.Get(sprite, scale);
  ArtEntry made;
  made.texture = Make(raster.surface.get(), true);
  if (raster.surface) made.w = raster.surface->w, made.h = raster.surface->h;
  // The texture holds its own copy of the pixels.
  artLibrary_.Release(sprite, scale);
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
          const float dx = std::max({float(radius) - px, 0.0f, px - float(side - radius)});
          const float dy = std::max({float(radius) - py, 0.0f, py - float(side - radius)});
          inside += dx * dx + dy * dy <= rr;
        }
      }
      row[x] = (uint32_t(std::lround(float(inside) * 255.0f / 16.0f)) << 24) | 0x00FFFFFFu;
    }
  }
  return (round_[radius] = Make(s.get(), true)).get();
}

SDL_Texture* TextureCache::White() {
  if (white_) return white_.get();
  SurfacePtr s = NewArgb(4, 4);
  if (!s) return nullptr;
  SDL_FillRect(s.get(), nullptr, 0xFFFFFFFFu);
  white_ = MakeFlat(s.get());
  return white_.get();
}

}  // namespace platform
