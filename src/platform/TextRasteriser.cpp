/*
 * Draws text into ARGB8888 surfaces on the CPU. Render splits the text at newlines, has RenderLine
 * draw each line, and stacks the results with the requested alignment. RenderLine sizes its canvas
 * with the layout's MeasureLine and then places each run on a common baseline through BlendOver.
 * The two must agree on fonts, advances and outline, or letters would be clipped at the canvas
 * edge.
 */
#include "platform/TextRasteriser.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// A size of zero becomes one pixel, so an empty text still gets a canvas. The clear to transparent
// matters because BlendOver reads what is already there.
SurfacePtr NewCanvas(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888));
  if (s) SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

// Straight-alpha "over" of src onto dst (both ARGB8888). SDL's own blend darkens
// anti-aliased edges on a transparent canvas, which shows as grey fringes.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  SurfacePtr owned;
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
    owned.reset(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
    // A failed conversion leaves the canvas as it was.
    if (!owned) return;
  }
  SDL_Surface* converted = owned ? owned.get() : src;
  SDL_LockSurface(converted);
  SDL_LockSurface(dst);
  // Clips to the part of src that lands on dst: 8 columns placed at x = 6 on a canvas of 10 leave
  // sx 0 to 3, and x = -3 starts at sx 3.
  const int sx0 = std::max(0, -x), sx1 = std::min(converted->w, dst->w - x);
  const int sy0 = std::max(0, -y), sy1 = std::min(converted->h, dst->h - y);
  for (int sy = sy0; sy < sy1; ++sy) {
    const auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) + sy * converted->pitch);
    // Shifted by x so that one index serves both rows.
    auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (y + sy) * dst->pitch) + x;
    for (int sx = sx0; sx < sx1; ++sx) {
      const uint32_t s = srow[sx], d = drow[sx];
      const uint32_t sa = s >> 24, da = d >> 24;
      if (sa == 0) continue;
      // Beyond this shortcut both alphas are above zero, so the division by ws + wd is sound.
      if (sa == 255 || da == 0) {
        drow[sx] = s;
        continue;
      }
      // Both colours weighted by their alpha (scaled by 255 * 255).
      const float ws = float(sa * 255), wd = float(da * (255 - sa)), inv = 1.0f / (ws + wd);
      auto channel = [&](int shift) {
        return uint32_t((float((s >> shift) & 0xFF) * ws + float((d >> shift) & 0xFF) * wd) * inv + 0.5f) << shift;
      };
      // White at alpha 128 over black at alpha 128 gives ws 32640 and wd 16256, hence alpha 192
      // and channels of 170.
      drow[sx] = (uint32_t((ws + wd) / 255.0f + 0.5f) << 24) | channel(16) | channel(8) | channel(0);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(converted);
}

SDL_Color ToSdl(const engine::Color& c) {
  auto byte = [](float v) { return Uint8(std::lround(engine::Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

}  // namespace

SurfacePtr TextRasteriser::RenderLine(const std::string& line, const Style& style, FontChain::Cjk cjk) {
  const int outline = std::max(style.outline, 0);
  const TextLayout::Extent extent = layout_.MeasureLine(line, style.size, style.bold, outline, cjk);
  SurfacePtr canvas = NewCanvas(extent.w, extent.h);
  if (!canvas) return nullptr;
  const std::vector<FontChain::Run> runs = chain_.SplitRuns(line, style.bold, cjk);
  int baseline = 0;
  for (const FontChain::Run& run : runs)
    if (TTF_Font* f = chain_.FontFor(style.bold, run.face, style.size, 0)) baseline = std::max(baseline, TTF_FontAscent(f));
  // The primary face counts even when no run uses it, as it does in MeasureLine, so the baseline
  // matches the measured ascent.
  if (TTF_Font* f = chain_.FontFor(style.bold, 0, style.size, 0)) baseline = std::max(baseline, TTF_FontAscent(f));

  const bool tinted = outline == 0;
  const SDL_Color fill = tinted ? SDL_Color{255, 255, 255, 255} : ToSdl(style.color);
  const SDL_Color edge = ToSdl(style.outlineColor);
  // The outline layer goes down first, the fill on top of it, so neighbouring runs'
  // outlines never cover each other's letters.
  for (int layer = outline > 0 ? 0 : 1; layer < 2; ++layer) {
    // Each layer walks the runs again from the left edge.
    int x = 0;
    for (const FontChain::Run& run : runs) {
      TTF_Font* plain = chain_.FontFor(style.bold, run.face, style.size, 0);
      TTF_Font* font = layer == 0 ? chain_.FontFor(style.bold, run.face, style.size, outline) : plain;
      if (!plain || !font) continue;
      int advance = 0, h = 0;
      // The advance comes from the plain font in both layers. The outlined font's wider size would
      // push the edge away from its fill.
      TTF_SizeUTF8(plain, run.text.c_str(), &advance, &h);
      if (const SurfacePtr s{TTF_RenderUTF8_Blended(font, run.text.c_str(), layer == 0 ? edge : fill)}) {
        // Lowers a run with a smaller ascent onto the shared baseline: with a baseline of 30 and
        // an ascent of 24, it starts 6 pixels down.
        const int y = baseline - TTF_FontAscent(plain);
        // The outlined glyphs already include the border on their left and top, so the fill moves
        // in by that much: with an outline of 2, the edge goes to (x, y) and the fill to (x + 2, y
        // + 2).
        BlendOver(s.get(), canvas.get(), layer == 0 ? x : x + outline, layer == 0 ? y : y + outline);
      }
      x += advance;
    }
  }
  return canvas;
}

SurfacePtr TextRasteriser::Render(const std::string& text, const Style& style) {
  const FontChain::Cjk cjk = FontChain::CjkFor(style.language);
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.size() == 1) return RenderLine(text, style, cjk);
  std::vector<SurfacePtr> rendered;
  int w = 0, h = 0;
  for (const std::string& line : lines) {
    rendered.push_back(RenderLine(line, style, cjk));
    // A line that could not be made takes no height, and the lines after it move up.
    if (rendered.back()) w = std::max(w, rendered.back()->w), h += rendered.back()->h;
  }
  SurfacePtr block = NewCanvas(w, h);
  int y = 0;
  for (const SurfacePtr& s : rendered) {
    if (!s) continue;
    // w is the widest line, so the offset is never negative. Centring rounds down: 40 in 101
    // starts at 30.
    const int x = style.align == engine::Align::Left ? 0 : style.align == engine::Align::Right ? w - s->w : (w - s->w) / 2;
    if (block) BlendOver(s.get(), block.get(), x, y);
    y += s->h;
  }
  return block;
}

}  // namespace platform
