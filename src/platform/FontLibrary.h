#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FontChain.h"
#include "platform/TextCache.h"
#include "platform/TextLayout.h"
#include "platform/TextRasteriser.h"

namespace platform {

// The game's text, from one place: the font chain finds the face of every character
// (so one label can mix scripts), the layout measures, breaks and fits, the rasteriser
// makes the pixels and the cache keeps them, so a label that shows the same text frame
// after frame is rasterised once. A renderer that has copied a string into a texture
// lets its pixels go and keeps the entry only as the texture's name.
class FontLibrary {
public:
  using Face = FontChain::Face;
  using Extent = TextLayout::Extent;
  using FitRequest = TextLayout::FitRequest;
  using Fit = TextLayout::Fit;
  using Style = TextRasteriser::Style;
  using Rendered = TextCache::Rendered;

  // Opens the font chain. Returns nullptr and says which Debian package to install when
  // a required font is missing.
  static std::unique_ptr<FontLibrary> Open(std::string& error);
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Size of the text at a pixel size; '\n' starts a new line.
  Extent Measure(const std::string& text, int size, bool bold, int outline = 0, const std::string& language = "");
  // Breaks the text into lines no wider than maxWidth.
  std::string Wrap(const std::string& text, int size, bool bold, int maxWidth, int outline = 0,
                   const std::string& language = "");
  Fit FitBox(const std::string& text, const FitRequest& req);
  // Renders the text (lines split at '\n'), from the cache when it was rendered before.
  // The surface stays valid until the next Render call.
  const Rendered& Render(const std::string& text, const Style& style);
  // Frees a cached string's pixels once the caller holds them elsewhere (a texture); the
  // entry stays, so Render keeps answering with its id and size but no surface. Whoever
  // releases must Forget the id when their copy goes.
  void ReleasePixels(uint64_t id) { cache_.ReleasePixels(id); }
  // Drops a string from the cache, telling the eviction listeners.
  void Forget(uint64_t id) { cache_.Forget(id); }

  // The language of texts that do not say theirs (a style's or request's language left
  // empty): its CJK face draws their Han characters.
  void UseLanguage(const std::string& code);

  // True when some font of the chain has a glyph for the character.
  bool Provides(char32_t ch) { return chain_->Provides(ch); }
  // The faces in search order for texts in the language UseLanguage set.
  const std::vector<Face>& Chain(bool bold) const { return bold ? boldOrder_ : regularOrder_; }

  // Called with the id of every rendered string dropped from the cache, so whoever
  // made a texture of it can free it.
  int AddEvictionListener(std::function<void(uint64_t)> listener) { return cache_.AddEvictionListener(listener); }
  void RemoveEvictionListener(int handle) { cache_.RemoveEvictionListener(handle); }

  // The cache keeps at most this many strings and this many bytes of pixels. A screen's
  // labels come to well under a megabyte; the cap is a whole canvas of pixels, so only
  // strings long off the screen (a counter's earlier values) make way.
  size_t& cacheCapacity;
  size_t& cacheByteCapacity;
  size_t Rasterisations() const { return cache_.Rasterisations(); }
  size_t CacheHits() const { return cache_.Hits(); }
  // Bytes of cached pixels still held here (not released to a texture).
  size_t HeldPixelBytes() const { return cache_.HeldPixelBytes(); }
  size_t OpenFonts() const { return chain_->OpenFonts(); }

private:
  explicit FontLibrary(std::unique_ptr<FontChain> chain);
  const std::string& LanguageOr(const std::string& language) const {
    return language.empty() ? language_ : language;
  }

  std::unique_ptr<FontChain> chain_;
  TextLayout layout_;
  TextRasteriser rasteriser_;
  TextCache cache_;
  Rendered empty_;
  std::string language_;
  std::vector<Face> regularOrder_, boldOrder_;
};

}  // namespace platform
