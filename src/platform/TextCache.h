#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/SdlHandles.h"

struct SDL_Surface;

namespace platform {

// Rendered strings by what was asked of them, least recently used going first, so a
// label that shows the same text frame after frame is rasterised once. Whoever copies a
// string's pixels (into a texture) may let the pixels go here and keep the entry only as
// the copy's name; listeners hear of every entry dropped, so the copies can go too.
class TextCache {
public:
  // A rendered string; id names it for as long as it stays in the cache.
  struct Rendered {
    SDL_Surface* surface = nullptr;  // nullptr for an empty text, or once its pixels are released
    int w = 0, h = 0;                // the raster's size, kept when the pixels go
    uint64_t id = 0;
    bool tinted = false;  // white raster: the drawer applies the colour
  };
  using Make = std::function<SurfacePtr()>;

  TextCache() = default;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The entry of the key, made by make when there is none.
  const Rendered& Get(const std::string& key, bool tinted, const Make& make);
  void ReleasePixels(uint64_t id);
  void Forget(uint64_t id);

  int AddEvictionListener(std::function<void(uint64_t)> listener);
  void RemoveEvictionListener(int handle);

  // At most this many strings and this many bytes of pixels (counted whether they are
  // held here or in a texture).
  size_t capacity = 512;
  size_t byteCapacity = size_t(8) << 20;
  size_t Rasterisations() const { return made_; }
  size_t Hits() const { return hits_; }
  size_t HeldPixelBytes() const { return heldBytes_; }

private:
  struct Entry {
    std::string key;
    Rendered rendered;
    SurfacePtr pixels;
    size_t bytes = 0;  // of the raster, wherever its pixels are now
  };
  using Position = std::list<Entry>::iterator;
  void Evict();
  void Drop(Position entry);

  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, Position> index_;
  std::unordered_map<uint64_t, Position> byId_;
  uint64_t nextId_ = 1;
  size_t made_ = 0, hits_ = 0, cachedBytes_ = 0, heldBytes_ = 0;
  std::map<int, std::function<void(uint64_t)>> listeners_;
  int nextListener_ = 1;
};

}  // namespace platform
