#include "platform/FontChain.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <strings.h>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

struct WantedFamily {
  const char* family;
  const char* language;  // fontconfig's lang of the face, nullptr = any
  const char* package;   // Debian package that ships it; nullptr = optional
};

// Searched in this order: Latin, Cyrillic and Vietnamese first, then the CJK collection,
// then symbol fonts for stray signs such as arrows and stars.
constexpr WantedFamily kChain[] = {
    {"Noto Sans", nullptr, "fonts-noto-core"},
    {"Noto Sans CJK SC", "zh-cn", "fonts-noto-cjk"},
    {"Noto Sans Symbols2", nullptr, nullptr},
    {"Noto Sans Symbols", nullptr, nullptr},
    {"DejaVu Sans", nullptr, nullptr},
};
constexpr int kCjkInChain = 1;

// The other faces of the CJK collection, in the order of FontChain::Cjk after the first.
constexpr WantedFamily kCjkVariants[] = {
    {"Noto Sans CJK JP", "ja", nullptr},
    {"Noto Sans CJK KR", "ko", nullptr},
    {"Noto Sans CJK TC", "zh-tw", nullptr},
    {"Noto Sans CJK HK", "zh-hk", nullptr},
};

bool FamilyMatches(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

// Asks fontconfig for the family at a weight. False when the family is not installed
// (fontconfig always answers with something, so the family is checked).
bool FindFace(const std::string& family, const char* language, bool bold, FontChain::Face& out) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (language) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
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

// Spaces and combining marks stay with the run before them rather than start a new one.
bool JoinsPreviousRun(char32_t ch) {
  return ch == ' ' || ch == 0x3000 || (ch >= 0x300 && ch <= 0x36F) || ch == 0x200B;
}

}  // namespace

FontChain::Cjk FontChain::CjkFor(const std::string& language) {
  std::string code;
  for (char c : language) code += c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  auto starts = [&](const char* prefix) { return code.rfind(prefix, 0) == 0; };
  if (starts("ja")) return Cjk::Japanese;
  if (starts("ko")) return Cjk::Korean;
  if (starts("zh-hk") || starts("zh-mo")) return Cjk::HongKong;
  if (starts("zh-hant") || starts("zh-tw")) return Cjk::TraditionalChinese;
  return Cjk::SimplifiedChinese;
}

bool FontChain::AddFamily(const std::string& family, const char* language, bool required, const char* package,
                          std::string& error) {
  Face regular, bold;
  if (!FindFace(family, language, false, regular)) {
    if (required)
      error = "font \"" + family + "\" not found through fontconfig: install the Debian package " + package;
    return false;
  }
  if (!FindFace(family, language, true, bold) || !bold.boldWeight) bold = regular, bold.boldWeight = false;
  regular_.push_back(regular);
  bold_.push_back(bold);
  return true;
}

std::unique_ptr<FontChain> FontChain::Open(std::string& error) {
  if (TTF_Init() < 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<FontChain> chain(new FontChain());
  if (!FcInit()) {
    error = "cannot start fontconfig";
    return nullptr;
  }
  for (int i = 0; i < int(std::size(kChain)); ++i) {
    const WantedFamily& wanted = kChain[i];
    if (!chain->AddFamily(wanted.family, wanted.language, wanted.package != nullptr, wanted.package, error)) {
      if (wanted.package) return nullptr;
      continue;
    }
    const int face = int(chain->regular_.size()) - 1;
    if (i == kCjkInChain) chain->cjkPosition_ = face;
    if (!chain->FaceFont(false, face, 0) || !chain->FaceFont(true, face, 0)) {
      error = "cannot open the font file " + chain->regular_[face].file + ": " + TTF_GetError() + " (reinstall " +
              (wanted.package ? wanted.package : "it") + ")";
      return nullptr;
    }
  }
  chain->chainLength_ = int(chain->regular_.size());
  // The other traditions' faces are looked up when a text in their language comes.
  for (int& face : chain->cjkFaces_) face = -1;
  chain->cjkFaces_[int(Cjk::SimplifiedChinese)] = chain->cjkPosition_;
  // Faces past the first open again when a character needs them: a CJK face holds a
  // few megabytes of tables, and a game in a Latin-script language may never show one.
  chain->CloseFaces(1);
  return chain;
}

FontChain::~FontChain() {
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  TTF_Quit();
}

void FontChain::CloseFaces(int firstFace) {
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (std::get<1>(it->first) < firstFace) {
      ++it;
      continue;
    }
    TTF_CloseFont(it->second.font);
    it = fonts_.erase(it);
  }
}

void FontChain::TrimFonts() {
  // Outline widths come from the labels and are few; a runaway set is closed and
  // reopened on demand.
  if (fonts_.size() > 64) CloseFaces(0);
}

TTF_Font* FontChain::FaceFont(bool bold, int face, int outline) {
  const auto key = std::make_tuple(bold, face, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.font;
  const Face& f = Faces(bold)[face];
  TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), kFirstSize, f.index);
  if (!font) return nullptr;
  if (bold && !f.boldWeight) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts_[key] = {font, kFirstSize};
  return font;
}

TTF_Font* FontChain::FontFor(bool bold, int face, int size, int outline) {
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

int FontChain::FaceOf(int position, Cjk cjk) {
  if (position != cjkPosition_) return position;
  int& face = cjkFaces_[int(cjk)];
  if (face < 0) {
    // Without a face of its own, a tradition is drawn in the Simplified Chinese one.
    const WantedFamily& wanted = kCjkVariants[int(cjk) - 1];
    std::string ignored;
    face = AddFamily(wanted.family, wanted.language, false, nullptr, ignored) ? int(regular_.size()) - 1 : cjkPosition_;
  }
  return face;
}

std::vector<FontChain::Face> FontChain::SearchOrder(bool bold, Cjk cjk) {
  std::vector<Face> order;
  for (int position = 0; position < chainLength_; ++position) order.push_back(Faces(bold)[size_t(FaceOf(position, cjk))]);
  return order;
}

int FontChain::FaceFor(bool bold, char32_t ch, Cjk cjk) {
  auto& cover = bold ? boldCover_ : regularCover_;
  if (auto it = cover.find(ch); it != cover.end()) return it->second;
  int found = -1;
  // Whether a face has a glyph depends neither on its size nor on which face of the
  // CJK collection is asked (they all cover the same characters).
  for (int position = 0; position < chainLength_ && found < 0; ++position)
    if (TTF_Font* probe = FaceFont(bold, FaceOf(position, cjk), 0); probe && TTF_GlyphIsProvided32(probe, ch))
      found = position;
  cover[ch] = found;
  return found;
}

bool FontChain::Provides(char32_t ch) {
  return FaceFor(false, ch, Cjk::SimplifiedChinese) >= 0 && FaceFor(true, ch, Cjk::SimplifiedChinese) >= 0;
}

std::vector<FontChain::Run> FontChain::SplitRuns(const std::string& line, bool bold, Cjk cjk) {
  std::vector<Run> runs;
  for (size_t i = 0; i < line.size();) {
    const size_t start = i;
    char32_t ch = NextChar(line, i);
    // Control characters have no glyph (a table cell may end in a carriage return);
    // a tab reads as a space.
    if (ch == '\t') ch = ' ';
    else if (ch < 0x20 || ch == 0x7F) continue;
    static const std::string kSpace = " ", kReplacement = "\xEF\xBF\xBD";
    // Malformed bytes show as the replacement sign.
    std::string bytes = ch == ' ' ? kSpace : ch == 0xFFFD ? kReplacement : line.substr(start, i - start);
    int face = 0;
    if (!runs.empty() && JoinsPreviousRun(ch)) {
      face = runs.back().face;
    } else {
      const int position = FaceFor(bold, ch, cjk);
      if (position < 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", unsigned(ch));
        LogWarningOnce(std::string("glyph ") + hex, std::string("no installed font draws the character ") + hex);
      }
      face = position < 0 ? 0 : FaceOf(position, cjk);
    }
    if (runs.empty() || runs.back().face != face) runs.push_back({face, ""});
    runs.back().text += bytes;
  }
  return runs;
}

}  // namespace platform
