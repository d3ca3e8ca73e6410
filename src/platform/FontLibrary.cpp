#include "platform/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <strings.h>

#include "platform/Log.h"

namespace platform {

struct FontLibrary::CacheEntry {
  std::string key;
  Rendered rendered;
  size_t bytes = 0;  // of the raster, wherever its pixels are now
};

namespace {

struct WantedFamily {
  const char* family;
  const char* package;  // Debian package that ships it; nullptr = optional
};

// Latin, Cyrillic and Vietnamese first, then the CJK collection (its Simplified Chinese
// face has every Hangul, kana and Han glyph the game writes), then symbol fonts for
// stray signs such as arrows and stars.
constexpr WantedFamily kFamilies[] = {
    {"Noto Sans", "fonts-noto-core"},
    {"Noto Sans CJK SC", "fonts-noto-cjk"},
    {"Noto Sans Symbols2", nullptr},
    {"Noto Sans Symbols", nullptr},
    {"DejaVu Sans", nullptr},
};

bool FamilyMatches(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

// Asks fontconfig for the family at a weight. False when the family is not installed
// (fontconfig always answers with something, so the family is checked).
bool FindFace(const std::string& family, bool bold, FontLibrary::Face& out) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  bool found = false;
  FcChar8* file = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR;
  if (FamilyMatches(match, family) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    out.family = family;
    out.file = reinterpret_cast<const char*>(file);
    out.index = index;
    out.boldWeight = weight >= FC_WEIGHT_DEMIBOLD;
    found = true;
  }
  FcPatternDestroy(match);
  return found;
}

// Decodes one UTF-8 character at i and advances i; malformed bytes read as U+FFFD.
char32_t NextChar(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Spaces and combining marks stay with the run before them rather than start a new one.
bool JoinsPreviousRun(char32_t ch) {
  return ch == ' ' || ch == 0x3000 || (ch >= 0x300 && ch <= 0x36F) || ch == 0x200B;
}

// Scripts written without spaces: a line may break between any two of these.
bool BreaksAnywhere(char32_t ch) {
  return (ch >= 0x3000 && ch <= 0x30FF) || (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) ||
         (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF00 && ch <= 0xFFEF);
}

struct Piece {
  std::string text;
  bool space = false;
};

// What a line may break between: words, single CJK characters, and runs of spaces.
std::vector<Piece> SplitPieces(const std::string& paragraph) {
  std::vector<Piece> pieces;
  bool lastJoins = false;
  for (size_t i = 0; i < paragraph.size();) {
    const size_t start = i;
    const char32_t ch = NextChar(paragraph, i);
    const bool space = ch == ' ' || ch == 0x3000;
    const bool joins = !BreaksAnywhere(ch) || space;
    if (!pieces.empty() && joins && lastJoins && pieces.back().space == space)
      pieces.back().text += paragraph.substr(start, i - start);
    else
      pieces.push_back({paragraph.substr(start, i - start), space});
    lastJoins = joins;
  }
  return pieces;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

SDL_Surface* NewCanvas(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

// Straight-alpha "over" of src onto dst (both ARGB8888). SDL's own blend darkens
// anti-aliased edges on a transparent canvas, which shows as grey fringes.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  SDL_Surface* converted = src->format->format == SDL_PIXELFORMAT_ARGB8888
                               ? src : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!converted) return;
  SDL_LockSurface(converted);
  SDL_LockSurface(dst);
  const int sx0 = std::max(0, -x), sx1 = std::min(converted->w, dst->w - x);
  const int sy0 = std::max(0, -y), sy1 = std::min(converted->h, dst->h - y);
  for (int sy = sy0; sy < sy1; ++sy) {
    const auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) + sy * converted->pitch);
    auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (y + sy) * dst->pitch) + x;
    for (int sx = sx0; sx < sx1; ++sx) {
      const uint32_t s = srow[sx], d = drow[sx];
      const uint32_t sa = s >> 24, da = d >> 24;
      if (sa == 0) continue;
      if (sa == 255 || da == 0) {
        drow[sx] = s;
        continue;
      }
      // Both colours weighted by their alpha (scaled by 255 * 255).
      const float ws = float(sa * 255), wd = float(da * (255 - sa)), inv = 1.0f / (ws + wd);
      auto channel = [&](int shift) {
        return uint32_t((float((s >> shift) & 0xFF) * ws + float((d >> shift) & 0xFF) * wd) * inv + 0.5f) << shift;
      };
      drow[sx] = (uint32_t((ws + wd) / 255.0f + 0.5f) << 24) | channel(16) | channel(8) | channel(0);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(converted);
  if (converted != src) SDL_FreeSurface(converted);
}

SDL_Color ToSdl(const engine::Color& c, bool opaque) {
  auto byte = [](float v) { return Uint8(std::lround(engine::Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), opaque ? Uint8(255) : byte(c.a)};
}

std::string ColorKey(const engine::Color& c) {
  const SDL_Color s = ToSdl(c, true);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", s.r, s.g, s.b);
  return buf;
}

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::Open(std::string& error) {
  if (TTF_Init() < 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<FontLibrary> lib(new FontLibrary());
  if (!FcInit()) {
    error = "cannot start fontconfig";
    return nullptr;
  }
  for (const WantedFamily& wanted : kFamilies) {
    Face regular, bold;
    if (!FindFace(wanted.family, false, regular)) {
      if (!wanted.package) continue;
      error = std::string("font \"") + wanted.family + "\" not found through fontconfig: install the Debian package " +
              wanted.package;
      return nullptr;
    }
    if (!FindFace(wanted.family, true, bold) || !bold.boldWeight) bold = regular, bold.boldWeight = false;
    lib->regularChain_.push_back(regular);
    lib->boldChain_.push_back(bold);
    const int face = int(lib->regularChain_.size()) - 1;
    if (!lib->FaceFont(false, face, 0) || !lib->FaceFont(true, face, 0)) {
      error = "cannot open the font file " + regular.file + ": " + TTF_GetError() + " (reinstall " +
              (wanted.package ? wanted.package : "it") + ")";
      return nullptr;
    }
  }
  // Faces past the first open again when a character needs them: a CJK face holds a
  // few megabytes of tables, and a game in a Latin-script language may never show one.
  lib->CloseFaces(1);
  return lib;
}

void FontLibrary::UseLanguage(const std::string& code) {
  const std::string family = code == "ja" ? "Noto Sans CJK JP" : code == "ko" ? "Noto Sans CJK KR" : "Noto Sans CJK SC";
  // Face 1 is the CJK collection (kFamilies).
  if (regularChain_.size() < 2 || regularChain_[1].family == family) return;
  Face regular, bold;
  if (!FindFace(family, false, regular)) return;
  if (!FindFace(family, true, bold) || !bold.boldWeight) bold = regular, bold.boldWeight = false;
  CloseFaces(1);
  regularChain_[1] = regular;
  boldChain_[1] = bold;
  regularCover_.clear();
  boldCover_.clear();
  fits_.clear();
  while (!lru_.empty()) Drop(lru_.begin());
}

FontLibrary::~FontLibrary() {
  for (auto& entry : lru_) SDL_FreeSurface(entry.rendered.surface);
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  TTF_Quit();
}

void FontLibrary::CloseFaces(int firstFace) {
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (std::get<1>(it->first) < firstFace) {
      ++it;
      continue;
    }
    TTF_CloseFont(it->second.font);
    it = fonts_.erase(it);
  }
}

TTF_Font* FontLibrary::FaceFont(bool bold, int face, int outline) {
  const auto key = std::make_tuple(bold, face, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.font;
  const Face& f = Chain(bold)[face];
  TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), kFirstSize, f.index);
  if (!font) return nullptr;
  if (bold && !f.boldWeight) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts_[key] = {font, kFirstSize};
  return font;
}

TTF_Font* FontLibrary::FontFor(bool bold, int face, int size, int outline) {
  TTF_Font* font = FaceFont(bold, face, outline);
  if (!font) return nullptr;
  // One open font per face at whatever size is asked for last: a CJK face costs a few
  // megabytes of tables each time it is opened, and fitting a label tries many sizes.
  OpenFont& open = fonts_[std::make_tuple(bold, face, outline)];
  size = std::max(size, 1);
  if (open.size != size) {
    if (TTF_SetFontSize(font, size) != 0) return nullptr;
    open.size = size;
  }
  return font;
}

int FontLibrary::FaceFor(bool bold, char32_t ch) {
  auto& cover = bold ? boldCover_ : regularCover_;
  if (auto it = cover.find(ch); it != cover.end()) return it->second;
  int found = -1;
  // Whether a face has a glyph does not depend on the size it is set to.
  for (int face = 0; face < int(Chain(bold).size()) && found < 0; ++face)
    if (TTF_Font* probe = FaceFont(bold, face, 0); probe && TTF_GlyphIsProvided32(probe, ch)) found = face;
  cover[ch] = found;
  return found;
}

bool FontLibrary::Provides(char32_t ch) { return FaceFor(false, ch) >= 0 && FaceFor(true, ch) >= 0; }

std::vector<FontLibrary::Run> FontLibrary::SplitRuns(const std::string& line, bool bold) {
  std::vector<Run> runs;
  for (size_t i = 0; i < line.size();) {
    const size_t start = i;
    char32_t ch = NextChar(line, i);
    // Control characters have no glyph (a table cell may end in a carriage return);
    // a tab reads as a space.
    if (ch == '\t') ch = ' ';
    else if (ch < 0x20 || ch == 0x7F) continue;
    std::string bytes = line.substr(start, i - start);
    if (ch == ' ') bytes = " ";
    else if (ch == 0xFFFD) bytes = "\xEF\xBF\xBD";  // malformed bytes show as the replacement sign
    int face = 0;
    if (!runs.empty() && JoinsPreviousRun(ch)) {
      face = runs.back().face;
    } else {
      face = FaceFor(bold, ch);
      if (face < 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", unsigned(ch));
        LogWarningOnce(std::string("glyph ") + hex, std::string("no installed font draws the character ") + hex);
        face = 0;
      }
    }
    if (runs.empty() || runs.back().face != face) runs.push_back({face, ""});
    runs.back().text += bytes;
  }
  return runs;
}

FontLibrary::Extent FontLibrary::MeasureLine(const std::string& line, int size, bool bold, int outline) {
  Extent e;
  TTF_Font* primary = FontFor(bold, 0, size, 0);
  int ascent = primary ? TTF_FontAscent(primary) : size, descent = primary ? -TTF_FontDescent(primary) : 0;
  for (const Run& run : SplitRuns(line, bold)) {
    TTF_Font* font = FontFor(bold, run.face, size, 0);
    if (!font) continue;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
    e.w += w;
    ascent = std::max(ascent, TTF_FontAscent(font));
    descent = std::max(descent, -TTF_FontDescent(font));
  }
  e.w += 2 * outline;
  e.h = ascent + descent + 2 * outline;
  return e;
}

FontLibrary::Extent FontLibrary::Measure(const std::string& text, int size, bool bold, int outline) {
  Extent block;
  for (const std::string& line : SplitLines(text)) {
    const Extent e = MeasureLine(line, size, bold, outline);
    block.w = std::max(block.w, e.w);
    block.h += e.h;
  }
  return block;
}

std::string FontLibrary::Wrap(const std::string& text, int size, bool bold, int maxWidth, int outline) {
  auto fits = [&](const std::string& s) { return MeasureLine(s, size, bold, outline).w <= maxWidth; };
  std::string out;
  for (const std::string& paragraph : SplitLines(text)) {
    std::string line, pendingSpace;
    for (const Piece& piece : SplitPieces(paragraph)) {
      if (piece.space) {
        pendingSpace += piece.text;
        continue;
      }
      if (line.empty() || fits(line + pendingSpace + piece.text)) {
        line += (line.empty() ? "" : pendingSpace) + piece.text;
      } else {
        out += line + '\n';
        line = piece.text;
      }
      pendingSpace.clear();
      // A word wider than the box is broken between its characters.
      while (!fits(line)) {
        size_t cut = 0;
        for (size_t next = 0; next < line.size();) {
          NextChar(line, next);
          if (cut > 0 && !fits(line.substr(0, next))) break;
          cut = next;
        }
        if (cut >= line.size()) break;
        out += line.substr(0, cut) + '\n';
        line = line.substr(cut);
      }
    }
    out += line + '\n';
  }
  out.pop_back();
  return out;
}

bool FontLibrary::FitsBox(const Extent& e, const FitRequest& req) const {
  return (req.boxW <= 0 || e.w <= req.boxW) && (req.boxH <= 0 || e.h <= req.boxH);
}

FontLibrary::Fit FontLibrary::FitBox(const std::string& text, const FitRequest& req) {
  char params[96];
  std::snprintf(params, sizeof params, "\x1f%d,%d,%d,%d,%d,%d,%d", req.boxW, req.boxH, req.maxSize, req.minSize,
                int(req.wrap), int(req.bold), req.outline);
  const std::string key = text + params;
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;

  const int maxSize = std::max(req.maxSize, 1);
  const int minSize = std::clamp(req.minSize, 1, maxSize);
  auto laidOut = [&](int size, bool wrap) {
    Fit fit{size, wrap && req.boxW > 0 ? Wrap(text, size, req.bold, req.boxW, req.outline) : text, {}};
    fit.extent = Measure(fit.lines, size, req.bold, req.outline);
    return fit;
  };
  Fit fit = laidOut(maxSize, req.wrap);
  int size = maxSize;
  if (!req.wrap && req.boxW > 0 && fit.extent.w > req.boxW) {
    // Width grows about linearly with size: start near the answer instead of at the top.
    size = std::clamp(int(float(maxSize) * float(req.boxW) / float(fit.extent.w)) + 1, minSize, maxSize);
    fit = laidOut(size, false);
    while (FitsBox(fit.extent, req) && size < maxSize) {  // the guess was low: climb back
      Fit larger = laidOut(size + 1, false);
      if (!FitsBox(larger.extent, req)) break;
      fit = std::move(larger);
      ++size;
    }
  }
  while (!FitsBox(fit.extent, req) && size > minSize) fit = laidOut(--size, req.wrap);
  // Even the smallest size overflows: wrap, and shrink further only if lines still spill.
  if (!FitsBox(fit.extent, req)) fit = laidOut(size, true);
  while (!FitsBox(fit.extent, req) && size > 1) fit = laidOut(--size, true);

  if (fits_.size() > 4096) fits_.clear();
  fits_[key] = fit;
  return fit;
}

SDL_Surface* FontLibrary::RenderLine(const std::string& line, const Style& style) {
  const int outline = std::max(style.outline, 0);
  const Extent extent = MeasureLine(line, style.size, style.bold, outline);
  SDL_Surface* canvas = NewCanvas(extent.w, extent.h);
  if (!canvas) return nullptr;
  const std::vector<Run> runs = SplitRuns(line, style.bold);
  int baseline = 0;
  for (const Run& run : runs)
    if (TTF_Font* f = FontFor(style.bold, run.face, style.size, 0)) baseline = std::max(baseline, TTF_FontAscent(f));
  if (TTF_Font* f = FontFor(style.bold, 0, style.size, 0)) baseline = std::max(baseline, TTF_FontAscent(f));

  const bool tinted = outline == 0;
  const SDL_Color fill = tinted ? SDL_Color{255, 255, 255, 255} : ToSdl(style.color, true);
  const SDL_Color edge = ToSdl(style.outlineColor, true);
  // The outline layer goes down first, the fill on top of it, so neighbouring runs'
  // outlines never cover each other's letters.
  for (int layer = outline > 0 ? 0 : 1; layer < 2; ++layer) {
    int x = 0;
    for (const Run& run : runs) {
      TTF_Font* plain = FontFor(style.bold, run.face, style.size, 0);
      TTF_Font* font = layer == 0 ? FontFor(style.bold, run.face, style.size, outline) : plain;
      if (!plain || !font) continue;
      int advance = 0, h = 0;
      TTF_SizeUTF8(plain, run.text.c_str(), &advance, &h);
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), layer == 0 ? edge : fill)) {
        const int y = baseline - TTF_FontAscent(plain);
        BlendOver(s, canvas, layer == 0 ? x : x + outline, layer == 0 ? y : y + outline);
        SDL_FreeSurface(s);
      }
      x += advance;
    }
  }
  return canvas;
}

SDL_Surface* FontLibrary::RenderBlock(const std::string& text, const Style& style) {
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.size() == 1) return RenderLine(text, style);
  std::vector<SDL_Surface*> rendered;
  int w = 0, h = 0;
  for (const std::string& line : lines) {
    rendered.push_back(RenderLine(line, style));
    if (rendered.back()) w = std::max(w, rendered.back()->w), h += rendered.back()->h;
  }
  SDL_Surface* block = NewCanvas(w, h);
  int y = 0;
  for (SDL_Surface* s : rendered) {
    if (!s) continue;
    const int x = style.align == engine::Align::Left ? 0 : style.align == engine::Align::Right ? w - s->w : (w - s->w) / 2;
    if (block) BlendOver(s, block, x, y);
    y += s->h;
    SDL_FreeSurface(s);
  }
  return block;
}

const FontLibrary::Rendered& FontLibrary::Render(const std::string& text, const Style& style) {
  if (text.empty() || style.size <= 0) return empty_;
  const bool outlined = style.outline > 0;
  char params[64];
  std::snprintf(params, sizeof params, "\x1f%d,%d,%d,%d", style.size, int(style.bold), std::max(style.outline, 0),
                int(style.align));
  std::string key = text + params;
  if (outlined) key += ColorKey(style.color) + ColorKey(style.outlineColor);

  if (auto it = index_.find(key); it != index_.end()) {
    ++cacheHits_;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->rendered;
  }
  ++rasterisations_;
  TrimFonts();
  SDL_Surface* surface = RenderBlock(text, style);
  Rendered rendered{surface, surface ? surface->w : 0, surface ? surface->h : 0, nextId_++, !outlined};
  lru_.push_front({key, rendered, surface ? size_t(surface->pitch) * size_t(surface->h) : 0});
  index_[key] = lru_.begin();
  byId_[rendered.id] = lru_.begin();
  cachedBytes_ += lru_.front().bytes;
  heldBytes_ += lru_.front().bytes;
  Evict();
  return lru_.front().rendered;
}

void FontLibrary::ReleasePixels(uint64_t id) {
  const auto it = byId_.find(id);
  if (it == byId_.end() || !it->second->rendered.surface) return;
  heldBytes_ -= it->second->bytes;
  SDL_FreeSurface(it->second->rendered.surface);
  it->second->rendered.surface = nullptr;
}

void FontLibrary::Forget(uint64_t id) {
  if (const auto it = byId_.find(id); it != byId_.end()) Drop(it->second);
}

void FontLibrary::TrimFonts() {
  // A font is kept per face and outline width; outline widths come from the labels and
  // are few, so a runaway set is closed and reopened on demand. Only called between
  // renders, so no font in use goes away.
  if (fonts_.size() > 64) CloseFaces(0);
}

void FontLibrary::Evict() {
  while (lru_.size() > 1 && (lru_.size() > cacheCapacity || cachedBytes_ > cacheByteCapacity))
    Drop(std::prev(lru_.end()));
}

void FontLibrary::Drop(Entry entry) {
  cachedBytes_ -= entry->bytes;
  if (entry->rendered.surface) heldBytes_ -= entry->bytes;
  for (auto& [handle, listener] : listeners_) listener(entry->rendered.id);
  SDL_FreeSurface(entry->rendered.surface);
  index_.erase(entry->key);
  byId_.erase(entry->rendered.id);
  lru_.erase(entry);
}

int FontLibrary::AddEvictionListener(std::function<void(uint64_t)> listener) {
  listeners_[nextListener_] = std::move(listener);
  return nextListener_++;
}

void FontLibrary::RemoveEvictionListener(int handle) { listeners_.erase(handle); }

}  // namespace platform
