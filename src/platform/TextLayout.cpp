/*
 * Breaks text into lines and finds the size at which a label fits its box. SplitLines cuts at
 * newlines, SplitPieces cuts a paragraph into words, spaces and single CJK characters, and Wrap
 * joins the pieces again up to a width. Widths and heights come from MeasureLine, which adds up
 * the runs that the font chain assigns to its faces. FitBox drives the rest: it lays the text out
 * at one size after another until the extent fits, then keeps the answer in fits_ under the text
 * and the request.
 */
#include "platform/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "platform/Utf8.h"

namespace platform {

namespace {

// Scripts written without spaces: a line may break between any two of these.
bool BreaksAnywhere(char32_t ch) {
  // Hangul syllables (U+AC00 on) are not in these ranges, so Korean breaks at its spaces like
  // Latin text.
  return (ch >= 0x3000 && ch <= 0x30FF) || (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) ||
         (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF00 && ch <= 0xFFEF);
}

// A piece is either all spaces or has none, so Wrap can hold spaces back until it knows whether a
// word follows on the same line.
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
    // U+3000 lies in a break-anywhere range, yet as a space it must join its neighbours into one
    // run.
    const bool joins = !BreaksAnywhere(ch) || space;
    // Both neighbours must be joining characters of the same kind. "Hi 世界" gives "Hi", " ", "世"
    // and "界".
    if (!pieces.empty() && joins && lastJoins && pieces.back().space == space)
      pieces.back().text += paragraph.substr(start, i - start);
    else
      pieces.push_back({paragraph.substr(start, i - start), space});
    lastJoins = joins;
  }
  return pieces;
}

}  // namespace

// Yields one line more than there are newlines: an empty text gives one empty line, and "a\n"
// gives "a" and "". Wrap relies on there being at least one.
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

TextLayout::Extent TextLayout::MeasureLine(const std::string& line, int size, bool bold, int outline,
                                           FontChain::Cjk cjk) {
  Extent e;
  TTF_Font* primary = chain_.FontFor(bold, 0, size, 0);
  // Starting from the primary face gives an empty line its normal height. TTF_FontDescent is
  // negative below the baseline, hence the sign change.
  int ascent = primary ? TTF_FontAscent(primary) : size, descent = primary ? -TTF_FontDescent(primary) : 0;
  for (const FontChain::Run& run : chain_.SplitRuns(line, bold, cjk)) {
    TTF_Font* font = chain_.FontFor(bold, run.face, size, 0);
    if (!font) continue;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
    e.w += w;
    // Ascent and descent are maximised apart because runs share a baseline: faces of 30+8 and
    // 28+10 need 40 pixels, not 38.
    ascent = std::max(ascent, TTF_FontAscent(font));
    descent = std::max(descent, -TTF_FontDescent(font));
  }
  // Runs are measured without outline, and the border is added once around the whole line.
  e.w += 2 * outline;
  e.h = ascent + descent + 2 * outline;
  return e;
}

TextLayout::Extent TextLayout::Measure(const std::string& text, int size, bool bold, int outline, FontChain::Cjk cjk) {
  Extent block;
  for (const std::string& line : SplitLines(text)) {
    const Extent e = MeasureLine(line, size, bold, outline, cjk);
    block.w = std::max(block.w, e.w);
    block.h += e.h;
  }
  return block;
}

std::string TextLayout::Wrap(const std::string& text, int size, bool bold, int maxWidth, int outline,
                             FontChain::Cjk cjk) {
  auto fits = [&](const std::string& s) { return MeasureLine(s, size, bold, outline, cjk).w <= maxWidth; };
  std::string out;
  for (const std::string& paragraph : SplitLines(text)) {
    std::string line, pendingSpace;
    for (const Piece& piece : SplitPieces(paragraph)) {
      if (piece.space) {
        // Spaces wait here until the next word. They are written only between two words of one
        // line, so those at a line's start, at its end or at a break vanish.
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
          // The first character is accepted even when it is too wide, so each round takes
          // something off the line. With 20-pixel characters and a 50-pixel box, "abcde" becomes
          // "ab", "cd" and "e", and the next word may still join "e".
          if (cut > 0 && !fits(line.substr(0, next))) break;
          cut = next;
        }
        // Reached when a single character is wider than the box: it stays as it is, since it
        // cannot be cut further.
        if (cut >= line.size()) break;
        out += line.substr(0, cut) + '\n';
        line = line.substr(cut);
      }
    }
    out += line + '\n';
  }
  // Every paragraph ended with a newline, so one too many is always there to remove.
  out.pop_back();
  return out;
}

bool TextLayout::FitsBox(const Extent& e, const FitRequest& req) {
  return (req.boxW <= 0 || e.w <= req.boxW) && (req.boxH <= 0 || e.h <= req.boxH);
}

TextLayout::Fit TextLayout::FitBox(const std::string& text, const FitRequest& req) {
  const FontChain::Cjk cjk = FontChain::CjkFor(req.language);
  char params[96];
  std::snprintf(params, sizeof params, "\x1f%d,%d,%d,%d,%d,%d,%d,%d", req.boxW, req.boxH, req.maxSize, req.minSize,
                int(req.wrap), int(req.bold), req.outline, int(cjk));
  // The language enters the key only through its CJK choice, so languages that share one share
  // entries. Any new field of the request that affects layout must be added to the key.
  const std::string key = text + params;
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;

  const int maxSize = std::max(req.maxSize, 1);
  // A minimum above the maximum is lowered to it: maxSize 20 with minSize 26 tries only 20 before
  // turning to wrapping.
  const int minSize = std::clamp(req.minSize, 1, maxSize);
  auto laidOut = [&](int size, bool wrap) {
    Fit fit{size, wrap && req.boxW > 0 ? Wrap(text, size, req.bold, req.boxW, req.outline, cjk) : text, {}};
    fit.extent = Measure(fit.lines, size, req.bold, req.outline, cjk);
    return fit;
  };
  Fit fit = laidOut(maxSize, req.wrap);
  int size = maxSize;
  // Only unwrapped text can use the guess, as a wrapped width does not grow with size. A text 400
  // wide at size 38 in a box of 300 starts at int(28.5) + 1 = 29.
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

  // The whole table is emptied rather than trimmed. Callers hold their own copy of a Fit, so
  // nothing dangles.
  if (fits_.size() > 4096) fits_.clear();
  fits_[key] = fit;
  return fit;
}

}  // namespace platform
