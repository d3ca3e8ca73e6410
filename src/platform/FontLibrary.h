#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Text.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// The game's fonts: Noto Sans for Latin, Cyrillic and Vietnamese, Noto Sans CJK for
// Korean, Japanese and Chinese, found through fontconfig. Every character is drawn by
// the first font of the chain that has it, so one label can mix scripts. Rendered
// strings are kept (least recently used go first) so a label that shows the same text
// frame after frame is rasterised once; a renderer that has copied a string into a
// texture lets its pixels go and keeps the entry only as the texture's name.
class FontLibrary {
public:
  // One font file of the chain.
  struct Face {
    std::string family;
    std::string file;
    long index = 0;       // face inside a collection (.ttc)
    bool boldWeight = false;  // a real bold cut; otherwise bold is synthesised
  };
  struct Extent {
    int w = 0, h = 0;
  };
  // What a label asks for. Colours only matter with an outline: plain text is rendered
  // white and tinted when drawn, so a fading or recoloured label keeps its raster.
  struct Style {
    int size = 38;
    bool bold = true;
    int outline = 0;
    engine::Color color{1, 1, 1, 1};
    engine::Color outlineColor{0, 0, 0, 1};
    engine::Align align = engine::Align::Center;  // of the lines of a wrapped block
  };
  // A rendered string; id names it for as long as it stays in the cache.
  struct Rendered {
    SDL_Surface* surface = nullptr;  // nullptr for an empty text, or once its pixels are released
    int w = 0, h = 0;                // the raster's size, kept when the pixels go
    uint64_t id = 0;
    bool tinted = false;  // white raster: the drawer applies the colour
  };
  // The box a label must stay inside; 0 = unbounded in that direction.
  struct FitRequest {
    int boxW = 0, boxH = 0;
    int maxSize = 38, minSize = 26;
    bool wrap = false;
    bool bold = true;
    int outline = 0;
  };
  struct Fit {
    int size = 0;
    std::string lines;  // the text with the chosen line breaks as '\n'
    Extent extent;
  };

  // Opens the font chain. Returns nullptr and says which Debian package to install when
  // a required font is missing.
  static std::unique_ptr<FontLibrary> Open(std::string& error);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Size of the text at a pixel size; '\n' starts a new line.
  Extent Measure(const std::string& text, int size, bool bold, int outline = 0);
  // Breaks the text into lines no wider than maxWidth: at spaces, and between any two
  // CJK characters (Japanese and Chinese are written without spaces).
  std::string Wrap(const std::string& text, int size, bool bold, int maxWidth, int outline = 0);
  // The largest size from maxSize down to minSize at which the text fits the box on one
  // line (or wrapped, with req.wrap). When even minSize overflows the text is wrapped,
  // and as a last resort shrunk below minSize: a label never leaves its box.
  Fit FitBox(const std::string& text, const FitRequest& req);
  // Renders the text (lines split at '\n'), from the cache when it was rendered before.
  // The surface stays valid until the next Render call.
  const Rendered& Render(const std::string& text, const Style& style);
  // Frees a cached string's pixels once the caller holds them elsewhere (a texture); the
  // entry stays, so Render keeps answering with its id and size but no surface. Whoever
  // releases must Forget the id when their copy goes.
  void ReleasePixels(uint64_t id);
  // Drops a string from the cache, telling the eviction listeners.
  void Forget(uint64_t id);

  // The CJK face follows the language of the texts ("ja", "ko", anything else the
  // Simplified Chinese cut), so Han characters take that language's shapes. Rendered
  // strings of the old face are dropped.
  void UseLanguage(const std::string& code);

  // True when some font of the chain has a glyph for the character.
  bool Provides(char32_t ch);
  const std::vector<Face>& Chain(bool bold) const { return bold ? boldChain_ : regularChain_; }

  // Called with the id of every rendered string dropped from the cache, so whoever
  // made a texture of it can free it.
  int AddEvictionListener(std::function<void(uint64_t)> listener);
  void RemoveEvictionListener(int handle);

  // The cache keeps at most this many strings and this many bytes of pixels (counted
  // whether they are held here or in a texture). A screen's labels come to well under a
  // megabyte; the cap is a whole canvas of pixels, so only strings long off the screen
  // (a counter's earlier values) make way.
  size_t cacheCapacity = 512;
  size_t cacheByteCapacity = size_t(8) << 20;
  size_t Rasterisations() const { return rasterisations_; }
  size_t CacheHits() const { return cacheHits_; }
  // Bytes of cached pixels still held here (not released to a texture).
  size_t HeldPixelBytes() const { return heldBytes_; }
  size_t OpenFonts() const { return fonts_.size(); }

private:
  FontLibrary() = default;
  struct Run {
    int face;
    std::string text;
  };
  struct CacheEntry;
  using Entry = std::list<CacheEntry>::iterator;

  // The face's font, opened on first use, at the size it was last set to.
  TTF_Font* FaceFont(bool bold, int face, int outline);
  // The face's font set to the size.
  TTF_Font* FontFor(bool bold, int face, int size, int outline);
  // Closes the fonts of the faces from this one on; they reopen on demand.
  void CloseFaces(int firstFace);
  int FaceFor(bool bold, char32_t ch);
  std::vector<Run> SplitRuns(const std::string& line, bool bold);
  Extent MeasureLine(const std::string& line, int size, bool bold, int outline);
  SDL_Surface* RenderLine(const std::string& line, const Style& style);
  SDL_Surface* RenderBlock(const std::string& text, const Style& style);
  bool FitsBox(const Extent& e, const FitRequest& req) const;
  void Evict();
  void Drop(Entry entry);
  void TrimFonts();

  std::vector<Face> regularChain_, boldChain_;
  struct OpenFont {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  static constexpr int kFirstSize = 16;
  std::map<std::tuple<bool, int, int>, OpenFont> fonts_;  // by bold, face and outline
  std::unordered_map<char32_t, int> regularCover_, boldCover_;
  std::unordered_map<std::string, Fit> fits_;

  std::list<CacheEntry> lru_;  // most recent first
  std::unordered_map<std::string, Entry> index_;
  std::unordered_map<uint64_t, Entry> byId_;
  Rendered empty_;
  uint64_t nextId_ = 1;
  size_t rasterisations_ = 0, cacheHits_ = 0, cachedBytes_ = 0, heldBytes_ = 0;
  std::map<int, std::function<void(uint64_t)>> listeners_;
  int nextListener_ = 1;
};

}  // namespace platform
