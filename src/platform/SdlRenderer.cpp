/*
 * Draws the persistent scene and then the active one through an SDL renderer, turning each visible
 * object into textured rectangles or small meshes. FrameOf gives an object its local-to-canvas
 * transform, RectOf its local rectangle, and the Draw methods break that into pieces which mostly
 * end in Blit; turned nine-slices and radial fills go to SDL as geometry. Local rectangles have y
 * pointing down in both spaces, and all the drawing helpers rely on that. Textures are made on
 * first use and cached: art by look and scale, text by the font cache's id, rounded shapes by
 * radius. The frame counter stamps art as it is drawn, which decides what is dropped when the
 * scene changes.
 */
#include "platform/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/Image.h"
#include "engine/InputBox.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SceneQuery.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "platform/ArtLibrary.h"
#include "platform/FontLibrary.h"

namespace platform {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kDiscRadius = 32;        // particles without a sprite: one soft disc, scaled
constexpr float kInputPadding = 16.0f;
constexpr int kMaxTextPixels = 1024;

// Text is rasterised near its size on the canvas (in powers of two, so a label that
// pops to 1.5x for a moment reuses one raster): a label scaled into world units still
// gets a sensible pixel size.
float TextRasterScale(float canvasScale) {
  // Written as a negation so that NaN is caught as well as zero and negative scales.
  if (!(canvasScale > 0.0f) || !std::isfinite(canvasScale)) return 1.0f;
  // The quarter step lets a raster be stretched slightly before the next power is taken: 1.18
  // still gives 1, while 1.2 gives 2. The clamp keeps the result between 1/16 and 1024.
  return std::ldexp(1.0f, std::clamp(int(std::ceil(std::log2(canvasScale) - 0.25f)), -4, 10));
}

Uint8 Byte(float v) { return Uint8(std::lround(engine::Clamp01(v) * 255.0f)); }

void Tint(SDL_Texture* texture, const Color& c) {
  // The modulation stays on the texture, and cached textures are shared between objects, so it has
  // to be set again before each draw.
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  // A null surface gives a null texture, so callers can pass on a failed raster unchecked. The
  // surface is not freed here.
  SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

// One stretch of a tiled, scrolled texture along an axis: the part [f0, f1] of the
// rectangle shows the part [t0, t1] of the texture (both as fractions).
struct Span {
  double f0, f1, t0, t1;
};

std::vector<Span> Spans(float offset, float tiling) {
  // The clamp keeps the division below away from zero and bounds the number of pieces.
  const double tiles = std::clamp(double(tiling), 1e-3, 64.0);
  std::vector<Span> spans;
  // Each round runs to the next tile edge. Offset 0.25 with tiling 2 gives three spans: 0 to 0.375
  // shows 0.25 to 1, 0.375 to 0.875 shows a whole tile, and 0.875 to 1 shows 0 to 0.25.
  double f = 0.0;
  while (f < 1.0 - 1e-6 && spans.size() < 130) {
    const double u = double(offset) + f * tiles;
    double k = std::floor(u);
    if (u - k > 1.0 - 1e-9) k += 1.0;  // sitting on a seam: start the next tile
    const double uEnd = std::min(k + 1.0, double(offset) + tiles);
    // The least step of 1e-6 makes f advance even when rounding leaves nothing of a tile, so the
    // loop ends.
    const double f1 = std::max((uEnd - double(offset)) / tiles, f + 1e-6);
    // After a seam correction u - k can be a hair below zero, hence the max.
    spans.push_back({f, std::min(f1, 1.0), std::max(u - k, 0.0), std::min(uEnd - k, 1.0)});
    f = f1;
  }
  return spans;
}

// A held button draws lower; what sits on it moves with it. A button with its own
// pressed sprite already shows the drop in its art.
float PressDrop(const engine::Object& o) {
  // The walk starts at the object itself and the nearest pressed button decides. The exception for
  // a pressed sprite covers only the button; its children still drop.
  for (const engine::Object* p = &o; p; p = p->Parent())
    if (auto* b = dynamic_cast<const engine::Button*>(p); b && b->pressed)
      return (p == &o && !b->pressedSprite.empty()) ? 0.0f : SdlRenderer::kPressedDrop;
  return 0.0f;
}

SdlRenderer::Rect CutByFill(SdlRenderer::Rect r, float amount, engine::FillMethod method) {
  // With y down, a vertical fill keeps the bottom part and any other fill the left part: amount
  // 0.25 of a box from 0 to 200 leaves 0 to 50. A radial image gets here only when full, where the
  // cut changes nothing.
  if (method == engine::FillMethod::Vertical) r.y0 = r.y1 - amount * r.H();
  else r.x1 = r.x0 + amount * r.W();
  return r;
}

// Drops leading characters until the text fits the width (a typed line keeps its end in view).
std::string TailThatFits(FontLibrary& fonts, std::string text, int size, int width) {
  while (!text.empty() && fonts.Measure(text, size, false).w > width) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are erased with their first
    // byte and the rest stays valid text. If nothing fits, the result is empty.
    size_t cut = 1;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
    text.erase(0, cut);
  }
  return text;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ArtLibrary& art, FontLibrary& fonts)
    : renderer_(renderer), art_(art), fonts_(fonts) {
  // The font cache may evict a string at any time; its texture is found by the same id and goes
  // too. The lambda holds this object's address, so the handle is kept for the destructor to
  // remove it.
  evictionHandle_ = fonts_.AddEvictionListener([this](uint64_t id) {
    if (auto it = textTextures_.find(id); it != textTextures_.end()) {
      SDL_DestroyTexture(it->second);
      textTextures_.erase(it);
    }
  });
}

SdlRenderer::~SdlRenderer() {
  // The listener goes first, so nothing below can erase from textTextures_ while it is being
  // walked. The font library and the SDL renderer are borrowed and must still be alive here.
  fonts_.RemoveEvictionListener(evictionHandle_);
  // Strings whose pixels only these textures held leave the font cache with them.
  for (auto& [id, t] : textTextures_) fonts_.Forget(id);
  for (auto& [key, entry] : artTextures_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, t] : textTextures_) SDL_DestroyTexture(t);
  for (auto& [key, t] : roundTextures_) SDL_DestroyTexture(t);
  if (white_) SDL_DestroyTexture(white_);
}

void SdlRenderer::DrawScenes(engine::Scene& active, engine::Scene& persistent) {
  // The new number is the stamp ArtTexture puts on whatever is drawn from here on.
  ++frame_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b), 255);
  SDL_RenderClear(renderer_);
  // Drawn before the drop below, so its art already carries this frame's number and survives a
  // scene change. It also lies beneath the active scene.
  DrawScene(persistent);
  if (active.Name() != sceneName_) {
    // A backdrop is a screenful of pixels: the old scene's art goes before the new
    // scene's is made, so the two are never held together. Art they share is made again.
    sceneName_ = active.Name();
    DropArtNotDrawnSince(frame_);
  }
  DrawScene(active);
}

void SdlRenderer::DropArtNotDrawnSince(uint64_t frame) {
  for (auto it = artTextures_.begin(); it != artTextures_.end();) {
    // Art stamped with the given frame or a later one stays; the rest is destroyed along with its
    // entry.
    if (it->second.drawnFrame >= frame) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = artTextures_.erase(it);
  }
  stats_.artTextures = artTextures_.size();
}

void SdlRenderer::DrawScene(engine::Scene& scene) {
  // Set only while the scene is being drawn, so that DrawInputBox can ask the game which input has
  // the focus.
  scene_ = &scene;
  for (const engine::Object* o : engine::DrawOrder(scene)) DrawObject(*o, scene.camera);
  scene_ = nullptr;
}

SdlRenderer::Frame SdlRenderer::FrameOf(const engine::Object& o, const engine::Camera& camera) const {
  Frame f;
  f.world = o.GetSpace() == engine::Space::World;
  f.m = engine::ToScreen(o, camera);
  // The flip acts on local coordinates before the transform, turning the world's upward y into the
  // downward y the rectangles use.
  if (f.world) f.m = f.m * engine::Affine{1, 0, 0, -1, 0, 0};
  else f.m.ty += PressDrop(o);
  // The square root of the area factor stands for both axes: a stretch of 2 by 8 counts as 4. It
  // serves to choose raster sizes, not to place anything.
  f.scale = std::sqrt(std::fabs(f.m.a * f.m.d - f.m.b * f.m.c));
  return f;
}

SdlRenderer::Rect SdlRenderer::RectOf(const engine::Object& o, Vec2 size, const Frame& frame) {
  Rect r;
  // A 100 by 40 box with pivot (0.5, 0) spans x from -50 to 50. In the world its y runs from -40
  // to 0, so the pivot is at the bottom; on the screen it runs from 0 to 40, so the pivot is at
  // the top.
  r.x0 = -o.pivot.x * size.x;
  // World rectangles grow up from the pivot; in the flipped frame that is towards -y.
  r.y0 = frame.world ? -(1.0f - o.pivot.y) * size.y : -o.pivot.y * size.y;
  r.x1 = r.x0 + size.x;
  r.y1 = r.y0 + size.y;
  return r;
}

void SdlRenderer::DrawObject(const engine::Object& o, const engine::Camera& camera) {
  const Frame frame = FrameOf(o, camera);
  // An object scaled to nothing, or with a NaN transform, is skipped before any raster is asked
  // for.
  if (!(frame.scale > 1e-6f)) return;
  // InputBox has to be tested before Image because it is an Image too and would otherwise lose its
  // text and caret. Buttons have no branch here; DrawImage looks for them itself.
  if (auto* box = dynamic_cast<const engine::InputBox*>(&o)) DrawInputBox(*box, frame);
  else if (auto* image = dynamic_cast<const engine::Image*>(&o)) DrawImage(*image, frame);
  else if (auto* text = dynamic_cast<const engine::Text*>(&o)) DrawText(*text, frame);
  else if (auto* bar = dynamic_cast<const engine::Bar*>(&o)) DrawBar(*bar, frame);
  else if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&o)) DrawSprite(*sprite, frame);
  else if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(&o)) DrawParticles(*particles, frame);
}

void SdlRenderer::DrawImage(const engine::Image& image, const Frame& frame) {
  std::string sprite = image.sprite;
  if (auto* b = dynamic_cast<const engine::Button*>(&image); b && b->pressed && !b->pressedSprite.empty())
    sprite = b->pressedSprite;
  Vec2 size = image.size;
  // The sprite's own size stands in only when both sides are zero; with a single zero side the
  // image stays empty and FilledImage draws nothing.
  if (!sprite.empty() && size.x == 0.0f && size.y == 0.0f) {
    const auto [w, h] = art_.NativeSize(sprite);
    size = {float(w), float(h)};
  }
  FilledImage(image, sprite, frame, RectOf(image, size, frame));
}

void SdlRenderer::FilledImage(const engine::Image& image, const std::string& sprite, const Frame& frame, Rect dst) {
  const float amount = engine::Clamp01(image.fillAmount);
  if (amount <= 0.0f || dst.W() <= 0.0f || dst.H() <= 0.0f) return;
  // A full radial fill covers the whole rectangle, so it takes the ordinary path and keeps its
  // rounding or slicing.
  const bool radial = image.fillMethod == engine::FillMethod::Radial && amount < 1.0f;
  if (sprite.empty()) {
    if (radial) RadialFill(WhiteTexture(), SDL_Rect{0, 0, 4, 4}, frame, dst, amount, image.color);
    else RoundedRect(frame, CutByFill(dst, amount, image.fillMethod), image.cornerRadius, image.color);
    return;
  }
  const bool sliced = image.sliceBorder > 0.0f;
  const auto [nw, nh] = art_.NativeSize(sprite);
  // A sliced sprite keeps its borders at their own size, so its raster follows the
  // frame's scale rather than the stretch.
  const float wanted = sliced ? frame.scale
                              : frame.scale * std::max(dst.W() / float(std::max(nw, 1)), dst.H() / float(std::max(nh, 1)));
  int w = 0, h = 0;
  float rasterScale = 1.0f;
  SDL_Texture* texture = ArtTexture(sprite, wanted, w, h, rasterScale);
  if (!texture) return;
  const SDL_Rect full{0, 0, w, h};
  if (radial) return RadialFill(texture, full, frame, dst, amount, image.color);
  const Rect cut = amount < 1.0f ? CutByFill(dst, amount, image.fillMethod) : dst;
  // The source border is in texture pixels, so it follows the scale of the raster actually served,
  // which may differ from the wanted one. A partial fill narrows the box and keeps the corners
  // whole instead of cropping the art.
  if (sliced) return NineSlice(texture, full, image.sliceBorder * rasterScale, frame, cut, image.sliceBorder, image.color);
  SDL_Rect src = full;
  if (amount < 1.0f && image.fillMethod == engine::FillMethod::Vertical) {
    // The source is cropped by the same fraction as the target, so the art is uncovered and not
    // squeezed. For a texture 200 high and amount 0.25 this takes 50 rows starting at 150; one row
    // is the least.
    src.h = std::max(1, int(std::lround(amount * h)));
    src.y = h - src.h;
  } else if (amount < 1.0f) {
    src.w = std::max(1, int(std::lround(amount * w)));
  }
  Blit(texture, &src, frame, cut, image.color);
}

void SdlRenderer::DrawBar(const engine::Bar& bar, const Frame& frame) {
  const Rect r = RectOf(bar, bar.size, frame);
  RoundedRect(frame, r, bar.cornerRadius, bar.backColor);
  const float fraction = bar.Fraction();
  if (fraction <= 0.0f) return;
  Rect fill = r;
  fill.x1 = r.x0 + fraction * r.W();
  // RoundedRect limits the radius to half the shorter side, so a nearly empty bar stays a narrow
  // pill: 5 percent of 200 units is 10 wide, with corners of 5 at most.
  RoundedRect(frame, fill, bar.cornerRadius, bar.fillColor);
}

void SdlRenderer::DrawText(const engine::Text& text, const Frame& frame) {
  TextInBox(text.text, text.fontSize, text.minFontSize, text.wrap, text.bold, text.outline, text.color,
            text.outlineColor, int(text.align), frame, RectOf(text, text.size, frame));
}

float SdlRenderer::TextInBox(const std::string& text, float fontSize, float minFontSize, bool wrap, bool bold,
                             float outline, Color color, Color outlineColor, int align, const Frame& frame, Rect box) {
  if (text.empty() || color.a <= 0.0f) return 0.0f;
  // From here to the division by r below, sizes are in raster pixels; everything placed on the
  // canvas is in local units again.
  const float r = TextRasterScale(frame.scale);
  FontLibrary::FitRequest req;
  // Rounding down keeps the text within the box. The least value of 1 keeps a very small box
  // distinct from 0, which is passed for a box without extent.
  req.boxW = box.W() > 0.0f ? std::max(1, int(std::floor(box.W() * r))) : 0;
  req.boxH = box.H() > 0.0f ? std::max(1, int(std::floor(box.H() * r))) : 0;
  // A runaway size would rasterise a screen-sized glyph sheet; nothing legible needs more.
  req.maxSize = std::clamp(int(std::lround(fontSize * r)), 1, kMaxTextPixels);
  req.minSize = std::clamp(int(std::lround(minFontSize * r)), 1, kMaxTextPixels);
  req.wrap = wrap;
  req.bold = bold;
  req.outline = std::max(0, int(std::lround(outline * r)));
  const FontLibrary::Fit fit = fonts_.FitBox(text, req);

  FontLibrary::Style style;
  style.size = fit.size;
  style.bold = bold;
  style.outline = req.outline;
  style.color = color;
  style.outlineColor = outlineColor;
  style.align = engine::Align(align);
  const FontLibrary::Rendered& rendered = fonts_.Render(fit.lines, style);
  if (rendered.w <= 0 || rendered.h <= 0) return 0.0f;
  // A raster 300 pixels wide made at r = 2 covers 150 local units.
  const float w = float(rendered.w) / r, h = float(rendered.h) / r;
  SDL_Texture* texture = TextTexture(rendered);
  if (!texture) return 0.0f;
  const auto a = engine::Align(align);
  const float x = a == engine::Align::Left ? box.x0 : a == engine::Align::Right ? box.x1 - w : (box.x0 + box.x1 - w) * 0.5f;
  const float y = (box.y0 + box.y1 - h) * 0.5f;
  // Tinted pixels take their whole colour at draw time. In the others the colours are already in
  // the pixels, so white leaves them alone and only the alpha is applied.
  Blit(texture, nullptr, frame, Rect{x, y, x + w, y + h}, rendered.tinted ? color : Color{1, 1, 1, color.a});
  // The width in local units, or 0 on the paths that draw nothing; DrawInputBox places the caret
  // by it.
  return w;
}

void SdlRenderer::DrawInputBox(const engine::InputBox& box, const Frame& frame) {
  DrawImage(box, frame);
  const Rect r = RectOf(box, box.size, frame);
  // A narrow box gives up at most a quarter of its width on each side: 40 units leave 20 for the
  // text.
  const float pad = std::min(kInputPadding, r.W() / 4.0f);
  const Rect inner{r.x0 + pad, r.y0, r.x1 - pad, r.y1};
  const float minSize = std::min(26.0f, box.fontSize);
  const bool typed = !box.text.empty();
  std::string shown = typed ? box.text : box.placeholder;
  if (typed) {
    const float s = TextRasterScale(frame.scale);
    // Measured at the smallest size TextInBox may choose, so characters are dropped only when
    // shrinking the text would not be enough.
    shown = TailThatFits(fonts_, shown, int(std::lround(minSize * s)), int(std::floor(inner.W() * s)));
  }
  Color color = box.textColor;
  if (!typed) color.a *= 0.5f;
  const float width = TextInBox(shown, box.fontSize, minSize, false, false, 0.0f, color, color,
                                int(engine::Align::Left), frame, inner);
  const bool focused = box.focused || (scene_ && scene_->GetGame().focusedInput == &box);
  if (!focused) return;
  const float caretH = std::min(box.fontSize, inner.H());
  // The caret stands 2 units after the typed text, or at the start while the placeholder shows,
  // and is held back so its 3 units stay inside the padding.
  const float x = std::min(inner.x0 + (typed ? width : 0.0f) + 2.0f, inner.x1 - 3.0f);
  const float y = (inner.y0 + inner.y1 - caretH) * 0.5f;
  Blit(WhiteTexture(), nullptr, frame, Rect{x, y, x + 3.0f, y + caretH}, box.textColor);
}

void SdlRenderer::DrawSprite(const engine::SpriteRenderer& sprite, const Frame& frame) {
  const std::string& name = sprite.CurrentSprite();
  if (name.empty() || sprite.color.a <= 0.0f) return;
  const auto [nw, nh] = art_.NativeSize(name);
  // One nonzero side is enough for the object's size to count; otherwise the sprite's pixels are
  // converted to world units.
  const Vec2 size = sprite.size.x != 0.0f || sprite.size.y != 0.0f
                        ? sprite.size : Vec2{nw / kSpritePixelsPerUnit, nh / kSpritePixelsPerUnit};
  const Rect d = RectOf(sprite, size, frame);
  if (d.W() <= 0.0f || d.H() <= 0.0f) return;
  const float tilesX = std::max(sprite.tiling.x, 1e-3f), tilesY = std::max(sprite.tiling.y, 1e-3f);
  // One repeat covers only its share of the rectangle: a 100 pixel sprite tiled 4 times over 400
  // units at frame scale 1 needs a raster at 1, not 4.
  const float wanted = frame.scale * std::max(d.W() / (float(std::max(nw, 1)) * tilesX),
                                              d.H() / (float(std::max(nh, 1)) * tilesY));
  int w = 0, h = 0;
  float rasterScale = 1.0f;
  SDL_Texture* texture = ArtTexture(name, wanted, w, h, rasterScale);
  if (!texture) return;
  // The texture repeats `tiling` times and scrolls by uvOffset (in texture sizes, v up),
  // so a belt or a wall can move by changing the offset alone.
  for (const Span& sy : Spans(sprite.uvOffset.y, sprite.tiling.y)) {
    for (const Span& sx : Spans(sprite.uvOffset.x, sprite.tiling.x)) {
      Rect piece;
      // A flipped sprite lays its pieces out from the right edge, and Blit mirrors each piece as
      // well; both are needed for the tiles to meet.
      piece.x0 = sprite.flipX ? d.x1 - float(sx.f1) * d.W() : d.x0 + float(sx.f0) * d.W();
      piece.x1 = sprite.flipX ? d.x1 - float(sx.f0) * d.W() : d.x0 + float(sx.f1) * d.W();
      piece.y0 = d.y1 - float(sy.f1) * d.H();
      piece.y1 = d.y1 - float(sy.f0) * d.H();
      const int sx0 = int(std::lround(sx.t0 * w)), sx1 = int(std::lround(sx.t1 * w));
      // Spans measures v from the bottom while texture rows count from the top, so the range is
      // turned over: 0 to 0.25 of a 200 row texture is rows 150 to 200.
      const int sy0 = int(std::lround((1.0 - sy.t1) * h)), sy1 = int(std::lround((1.0 - sy.t0) * h));
      const SDL_Rect src{sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
      Blit(texture, &src, frame, piece, sprite.color, sprite.flipX);
    }
  }
}

void SdlRenderer::DrawParticles(const engine::ParticleSystem& system, const Frame& frame) {
  SDL_Texture* disc = system.sprite.empty() ? RoundTexture(kDiscRadius) : nullptr;
  for (const auto& p : system.Particles()) {
    // A life of zero or less is taken as 1, which avoids dividing by zero. At age 0.5 of a life of
    // 2 the alpha is 0.75.
    const float life = p.life > 0.0f ? p.life : 1.0f;
    Color tint = system.color;
    tint.a *= engine::Clamp01(1.0f - p.age / life);  // particles fade out over their life
    if (tint.a <= 0.0f || p.size <= 0.0f) continue;
    // World positions have y up, so they are negated to match the flip FrameOf built into the
    // frame.
    const Vec2 c = frame.world ? Vec2{p.position.x, -p.position.y} : p.position;
    const float half = p.size * 0.5f;
    const Rect d{c.x - half, c.y - half, c.x + half, c.y + half};
    if (disc) {
      Blit(disc, nullptr, frame, d, tint);
      continue;
    }
    const auto [nw, nh] = art_.NativeSize(system.sprite);
    int w = 0, h = 0;
    float rasterScale = 1.0f;
    // Particles are drawn as squares whatever the sprite's proportions, so the width alone settles
    // the raster.
    if (SDL_Texture* t = ArtTexture(system.sprite, frame.scale * p.size / float(std::max(nw, 1)), w, h, rasterScale))
      Blit(t, nullptr, frame, d, tint);
  }
}

void SdlRenderer::Blit(SDL_Texture* texture, const SDL_Rect* src, const Frame& frame, Rect dst, Color tint,
                       bool flipX) {
  if (!texture || tint.a <= 0.0f) return;
  const engine::Affine& m = frame.m;
  Vec2 topLeft = m.Apply({dst.x0, dst.y0});
  // The lengths of the transformed axes give the size on the canvas, and the angle comes from the
  // x axis alone, so the result is always a rotated rectangle and any shear is lost.
  const float lu = std::hypot(m.a, m.b), lv = std::hypot(m.c, m.d);
  const float w = lu * dst.W(), h = lv * dst.H();
  // This also ensures lu is not zero for the divisions below.
  if (!(w > 0.01f) || !(h > 0.01f)) return;
  const double angle = std::atan2(m.b, m.a) * 180.0 / kPi;
  int flip = flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  // For the matrix (1, 0, 0, -1) a box 40 high with its origin at canvas y 100 covers 60 to 100.
  // The corner moves up to 60 and the vertical flip puts the first row at the bottom again.
  if (m.a * m.d - m.b * m.c < 0.0f) {
    // Mirrored: the rectangle's down axis points against the rotated one, so draw it
    // flipped from the far edge.
    topLeft.x += m.b / lu * h;
    topLeft.y -= m.a / lu * h;
    flip ^= SDL_FLIP_VERTICAL;
  }
  Tint(texture, tint);
  const SDL_FRect d{topLeft.x, topLeft.y, w, h};
  if (std::fabs(angle) < 0.01 && flip == SDL_FLIP_NONE) {
    // Edges snap to whole pixels, so the pieces of a tiled sprite meet without a seam.
    const float x0 = std::round(d.x), y0 = std::round(d.y);
    // The far edge is rounded, not the width: pieces from 10.4 to 20.6 and from 20.6 to 30.8
    // become 10 to 21 and 21 to 31. Something thin enough to round to nothing is drawn unsnapped.
    const SDL_FRect snapped{x0, y0, std::round(d.x + d.w) - x0, std::round(d.y + d.h) - y0};
    SDL_RenderCopyF(renderer_, texture, src, snapped.w > 0.0f && snapped.h > 0.0f ? &snapped : &d);
  } else {
    // The corner has already been transformed, so the turn must be about it; without a pivot SDL
    // would turn about the centre.
    const SDL_FPoint pivot{0.0f, 0.0f};
    SDL_RenderCopyExF(renderer_, texture, src, &d, angle, &pivot, SDL_RendererFlip(flip));
  }
}

void SdlRenderer::NineSlice(SDL_Texture* texture, const SDL_Rect& src, float srcBorder, const Frame& frame, Rect dst,
                            float dstBorder, Color tint) {
  if (dst.W() <= 0.0f || dst.H() <= 0.0f) return;
  // Opposite borders may meet but not overlap. With a box 30 high, a border of 20 and a source
  // border of 40, bd is 15 and bs is 30, still two pixels per unit. A zero border never reaches
  // the division.
  float bd = std::min(dstBorder, std::min(dst.W(), dst.H()) * 0.5f);
  float bs = std::min(srcBorder, std::min(src.w, src.h) * 0.5f);
  if (bd < dstBorder) bs *= bd / dstBorder;  // a box smaller than its corners shrinks them evenly
  const float sx[4] = {float(src.x), src.x + bs, src.x + src.w - bs, float(src.x + src.w)};
  const float sy[4] = {float(src.y), src.y + bs, src.y + src.h - bs, float(src.y + src.h)};
  const float dx[4] = {dst.x0, dst.x0 + bd, dst.x1 - bd, dst.x1};
  const float dy[4] = {dst.y0, dst.y0 + bd, dst.y1 - bd, dst.y1};
  const engine::Affine& m = frame.m;
  if (std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f || m.a < 0.0f || m.d < 0.0f) {
    // Turned or mirrored: one mesh, because separately rotated pieces leave seams.
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Color color{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    std::vector<SDL_Vertex> vertices;
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.Apply({dx[i], dy[j]});
        // SDL wants texture coordinates as fractions of the whole texture, hence the division by
        // its queried size.
        vertices.push_back({{p.x, p.y}, color, {sx[i] / float(tw), sy[j] / float(th)}});
      }
    }
    std::vector<int> indices;
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        // Borders that meet in the middle, or a zero border, leave cells without area; they get no
        // triangles.
        if (dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
        const int a = j * 4 + i;
        // Vertices lie in rows of four, so a + 4 is the one below a, and the two triangles share
        // the diagonal from a to a + 5.
        indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
      }
    }
    // The tint already travels in the vertex colours, so the texture's own modulation is set to
    // neutral.
    Tint(texture, Color{1, 1, 1, 1});
    SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
    return;
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const int x0 = int(std::lround(sx[i])), x1 = int(std::lround(sx[i + 1]));
      const int y0 = int(std::lround(sy[j])), y1 = int(std::lround(sy[j + 1]));
      if (x1 <= x0 || y1 <= y0 || dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
      const SDL_Rect piece{x0, y0, x1 - x0, y1 - y0};
      Blit(texture, &piece, frame, Rect{dx[i], dy[j], dx[i + 1], dy[j + 1]}, tint);
    }
  }
}

void SdlRenderer::RoundedRect(const Frame& frame, Rect dst, float radius, Color color) {
  if (dst.W() <= 0.0f || dst.H() <= 0.0f || color.a <= 0.0f) return;
  const float r = std::clamp(radius, 0.0f, std::min(dst.W(), dst.H()) * 0.5f);
  // The corner is made at its size on the canvas: radius 12 at scale 1.5 needs 18 pixels. Past 256
  // the largest texture is stretched; below one pixel a plain rectangle does.
  const int pixels = std::min(int(std::lround(r * frame.scale)), 256);
  if (pixels < 1) return Blit(WhiteTexture(), nullptr, frame, dst, color);
  // This must agree with the side RoundTexture builds for the same radius, or the slices would cut
  // the corners in the wrong place.
  const int side = 2 * pixels + 2;
  NineSlice(RoundTexture(pixels), SDL_Rect{0, 0, side, side}, float(pixels), frame, dst, r, color);
}

void SdlRenderer::RadialFill(SDL_Texture* texture, const SDL_Rect& src, const Frame& frame, Rect dst, float amount,
                             Color tint) {
  if (!texture) return;
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const float cx = (dst.x0 + dst.x1) * 0.5f, cy = (dst.y0 + dst.y1) * 0.5f;
  const float hw = dst.W() * 0.5f, hh = dst.H() * 0.5f;
  // Clockwise from twelve o'clock; the rectangle's corners are vertices of the fan so
  // the cut follows the edges exactly.
  const float start = -kPi * 0.5f, end = start + 2.0f * kPi * amount;
  std::vector<float> angles{start};
  // The angle from the centre to a corner, which differs from 45 degrees unless the box is square.
  // For a square at amount 0.5 the sweep runs from -90 to 90 degrees and takes in the corners at
  // -45 and 45, giving three triangles.
  const float corner = std::atan2(hh, hw);
  for (float a : {-corner, corner, kPi - corner, kPi + corner, 2.0f * kPi - corner})
    if (a > start && a < end) angles.push_back(a);
  angles.push_back(end);
  std::sort(angles.begin(), angles.end());

  const SDL_Color color{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  auto vertex = [&](float lx, float ly) {
    const Vec2 p = frame.m.Apply({lx, ly});
    // The texture position follows from the place in the rectangle, so the art stays still while
    // the sweep uncovers it.
    const float u = (src.x + (lx - dst.x0) / dst.W() * src.w) / float(tw);
    const float v = (src.y + (ly - dst.y0) / dst.H() * src.h) / float(th);
    return SDL_Vertex{{p.x, p.y}, color, {u, v}};
  };
  std::vector<SDL_Vertex> vertices{vertex(cx, cy)};
  for (float a : angles) {
    const float dx = std::cos(a), dy = std::sin(a);
    // The ray stops at whichever edge it meets first. In a 200 by 100 box at 45 degrees that is
    // the bottom edge, 50 right of and 50 below the centre. The 1e30 stands for an edge the ray
    // runs parallel to.
    const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    vertices.push_back(vertex(cx + dx * t, cy + dy * t));
  }
  std::vector<int> indices;
  // Each triangle joins the centre, vertex 0, to two neighbouring points on the edge, which is why
  // the angles had to be sorted.
  for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  Tint(texture, Color{1, 1, 1, 1});
  SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

SDL_Texture* SdlRenderer::ArtTexture(const std::string& sprite, float wantedScale, int& w, int& h, float& rasterScale) {
  const float scale = art_.RasterScale(sprite, wantedScale);
  const uint64_t look = art_.LookOf(sprite);
  // Keys sort by look and then scale, so this finds the smallest raster of the look that is at
  // least as large as wanted. It is used unless it exceeds the wanted scale by more than
  // kServeDown; a smaller one is never stretched up.
  auto it = artTextures_.lower_bound(std::make_pair(look, scale));
  if (it == artTextures_.end() || it->first.first != look || it->first.second > scale * kServeDown)
    it = MakeArtTexture(sprite, look, scale);
  it->second.drawnFrame = frame_;
  // The caller gets the scale of the texture served, not the one it asked for, and needs it to
  // convert borders into texture pixels.
  rasterScale = it->first.second;
  w = it->second.w;
  h = it->second.h;
  return it->second.texture;
}

SdlRenderer::ArtTextures::iterator SdlRenderer::MakeArtTexture(const std::string& sprite, uint64_t look, float scale) {
  // The new texture serves the smaller ones of its drawing that it covers.
  for (auto it = artTextures_.lower_bound(std::make_pair(look, scale / kServeDown));
       it != artTextures_.end() && it->first.first == look && it->first.second < scale;) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = artTextures_.erase(it);
  }
  const ArtLibrary::Raster& raster = art_.Get(sprite, scale);
  ArtTextureEntry made;
  made.texture = MakeTexture(renderer_, raster.surface);
  // The size is copied out before the raster is released. Without a surface the entry is still
  // stored with a null texture, so a sprite that cannot be made is not tried again on every draw.
  if (raster.surface) made.w = raster.surface->w, made.h = raster.surface->h;
  // The texture holds its own copy of the pixels.
  art_.Release(sprite, scale);
  const auto it = artTextures_.emplace(std::make_pair(look, scale), made).first;
  stats_.artTextures = artTextures_.size();
  return it;
}

SDL_Texture* SdlRenderer::TextTexture(const FontLibrary::Rendered& rendered) {
  ++stats_.textDraws;
  if (auto it = textTextures_.find(rendered.id); it != textTextures_.end()) {
    ++stats_.textTextureHits;
    return it->second;
  }
  SDL_Texture* t = MakeTexture(renderer_, rendered.surface);
  // A failure is not cached and the pixels are not released, so the next draw can try again.
  if (!t) return nullptr;
  textTextures_[rendered.id] = t;
  // The texture is the string's only copy from here on; the cache entry stays as its name.
  fonts_.ReleasePixels(rendered.id);
  return t;
}

SDL_Texture* SdlRenderer::RoundTexture(int radius) {
  if (auto it = roundTextures_.find(radius); it != roundTextures_.end()) return it->second;
  // A white rounded square, corners anti-aliased by 4x4 supersampling; tinted and
  // nine-sliced to any box of that corner radius.
  const int side = 2 * radius + 2;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const float rr = float(radius) * float(radius);
  for (int y = 0; y < side; ++y) {
    // Rows are reached through the pitch, since a surface may pad them.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < side; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const float px = x + (sx + 0.5f) / 4.0f, py = y + (sy + 0.5f) / 4.0f;
          // The distance is measured from the nearest corner's centre and is zero in the middle
          // band, so samples there always count as inside.
          const float dx = std::max({float(radius) - px, 0.0f, px - float(side - radius)});
          const float dy = std::max({float(radius) - py, 0.0f, py - float(side - radius)});
          inside += dx * dx + dy * dy <= rr;
        }
      }
      // The count of 16 samples becomes the alpha: 8 inside give 128. The colour stays white even
      // where transparent, so linear filtering does not darken the edge.
      row[x] = (uint32_t(std::lround(inside * 255.0f / 16.0f)) << 24) | 0x00FFFFFFu;
    }
  }
  SDL_Texture* t = MakeTexture(renderer_, s);
  SDL_FreeSurface(s);
  return roundTextures_[radius] = t;
}

SDL_Texture* SdlRenderer::WhiteTexture() {
  if (white_) return white_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Plain white takes on exactly the tint it is drawn with. FilledImage names the 4 by 4 size in
  // its source rectangle, so the two must change together.
  SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
  white_ = MakeTexture(renderer_, s);
  SDL_FreeSurface(s);
  return white_;
}

}  // namespace platform
