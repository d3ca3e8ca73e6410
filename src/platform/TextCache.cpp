/*
 * Caches rendered text surfaces in least-recently-used order; lru_ owns the entries, and two maps
 * hold iterators into it by key and by id. Get() makes a missing entry, adds it and then evicts
 * from the old end. Removals go through Drop(), which keeps the maps and byte counts in step.
 */
#include "platform/TextCache.h"

#include <SDL2/SDL.h>

#include <iterator>

namespace platform {

const TextCache::Rendered& TextCache::Get(const std::string& key, bool tinted, const Make& make) {
  if (auto it = index_.find(key); it != index_.end()) {
    ++hits_;
    // Splicing moves the node without invalidating the iterators in both maps.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->rendered;
  }
  ++made_;
  SurfacePtr surface = make();
  Entry entry;
  entry.key = key;
  entry.rendered = {surface.get(), surface ? surface->w : 0, surface ? surface->h : 0, nextId_++, tinted};
  entry.bytes = surface ? size_t(surface->pitch) * size_t(surface->h) : 0;
  entry.pixels = std::move(surface);
  lru_.push_front(std::move(entry));
  index_[key] = lru_.begin();
  byId_[lru_.front().rendered.id] = lru_.begin();
  cachedBytes_ += lru_.front().bytes;
  heldBytes_ += lru_.front().bytes;
  Evict();
  return lru_.front().rendered;
}

// The entry stays cached and still counts in cachedBytes_; only heldBytes_ shrinks.
void TextCache::ReleasePixels(uint64_t id) {
  const auto it = byId_.find(id);
  if (it == byId_.end() || !it->second->pixels) return;
  heldBytes_ -= it->second->bytes;
  it->second->pixels.reset();
  it->second->rendered.surface = nullptr;
}

void TextCache::Forget(uint64_t id) {
  if (const auto it = byId_.find(id); it != byId_.end()) Drop(it->second);
}

// Keeps the newest entry even if it alone exceeds byteCapacity, because Get() returns a reference
// to it.
void TextCache::Evict() {
  while (lru_.size() > 1 && (lru_.size() > capacity || cachedBytes_ > byteCapacity)) Drop(std::prev(lru_.end()));
}

void TextCache::Drop(Position entry) {
  cachedBytes_ -= entry->bytes;
  if (entry->pixels) heldBytes_ -= entry->bytes;
  for (auto& [handle, listener] : listeners_) listener(entry->rendered.id);
  index_.erase(entry->key);
  byId_.erase(entry->rendered.id);
  lru_.erase(entry);
}

int TextCache::AddEvictionListener(std::function<void(uint64_t)> listener) {
  listeners_[nextListener_] = std::move(listener);
  return nextListener_++;
}

void TextCache::RemoveEvictionListener(int handle) { listeners_.erase(handle); }

}  // namespace platform
