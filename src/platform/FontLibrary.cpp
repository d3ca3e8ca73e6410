/*
 * Joins the font chain, layout, rasteriser and cache into one text service. Measuring, wrapping
 * and fitting go to the layout, while rendering goes through the cache, which calls the rasteriser
 * for strings it does not hold. A call that names no language falls back to the one set by
 * UseLanguage.
 */
#include "platform/FontLibrary.h"

#include <cmath>
#include <cstdio>

namespace platform {

namespace {

std::string ColorKey(const engine::Color& c) {
  // Rounds to the nearest byte: 0.5 becomes 127.5, then 128, written as "80". Colours that round
  // alike share a key.
  auto byte = [](float v) { return unsigned(std::lround(engine::Clamp01(v) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::Open(std::string& error) {
  std::unique_ptr<FontChain> chain = FontChain::Open(error);
  if (!chain) return nullptr;
  return std::unique_ptr<FontLibrary>(new FontLibrary(std::move(chain)));
}

FontLibrary::FontLibrary(std::unique_ptr<FontChain> chain)
    : cacheCapacity(cache_.capacity),
      cacheByteCapacity(cache_.byteCapacity),
      chain_(std::move(chain)),
      layout_(*chain_),
      rasteriser_(*chain_, layout_) {
  // An empty code selects the Simplified Chinese face, so Chain() has an order before a language
  // is chosen.
  UseLanguage("");
}

void FontLibrary::UseLanguage(const std::string& code) {
  language_ = code;
  regularOrder_ = chain_->SearchOrder(false, FontChain::CjkFor(code));
  boldOrder_ = chain_->SearchOrder(true, FontChain::CjkFor(code));
}

FontLibrary::Fit FontLibrary::FitBox(const std::string& text, const FitRequest& req) {
  if (!req.language.empty() || language_.empty()) return layout_.FitBox(text, req);
  FitRequest inLanguage = req;
  inLanguage.language = language_;
  return layout_.FitBox(text, inLanguage);
}

FontLibrary::Extent FontLibrary::Measure(const std::string& text, int size, bool bold, int outline,
                                         const std::string& language) {
  return layout_.Measure(text, size, bold, outline, FontChain::CjkFor(LanguageOr(language)));
}

std::string FontLibrary::Wrap(const std::string& text, int size, bool bold, int maxWidth, int outline,
                              const std::string& language) {
  return layout_.Wrap(text, size, bold, maxWidth, outline, FontChain::CjkFor(LanguageOr(language)));
}

const FontLibrary::Rendered& FontLibrary::Render(const std::string& text, const Style& style) {
  if (text.empty() || style.size <= 0) return empty_;
  const bool outlined = style.outline > 0;
  const std::string& language = LanguageOr(style.language);
  char params[64];
  // The \x1f keeps text and numbers apart; without it "A1" at size 2 and "A" at size 12 would both
  // begin "A12,".
  std::snprintf(params, sizeof params, "\x1f%d,%d,%d,%d,%d", style.size, int(style.bold), std::max(style.outline, 0),
                int(style.align), int(FontChain::CjkFor(language)));
  std::string key = text + params;
  // Colours enter the key for outlined text alone, so plain text in red and in blue shares one
  // entry.
  if (outlined) key += ColorKey(style.color) + ColorKey(style.outlineColor);
  return cache_.Get(key, !outlined, [&] {
    // Must come before rasterising, as it may close fonts a render in progress would be using.
    chain_->TrimFonts();
    Style inLanguage = style;
    inLanguage.language = language;
    return rasteriser_.Render(text, inLanguage);
  });
}

}  // namespace platform
