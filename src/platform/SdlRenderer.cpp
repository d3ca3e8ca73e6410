/*
 * Turns two scenes into draws on an SDL target, the persistent one beneath the active one. A frame
 * first works out each object's transform, then registers the boxes known to be opaque in both
 * scenes, and only then draws, so the painter already knows what later objects will cover. Drawing
 * picks a routine by object type; these lay out rectangles in the object's local units with y
 * pointing down, get textures from the cache at a scale suited to the target, and leave the
 * mapping to pixels to the painter through the frame. The scene pointer is set only while a
 * scene's objects are drawn, and the text language and input focus are read through it.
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

constexpr int kDiscRadius = 32;        // particles without a sprite: one soft disc, scaled
constexpr float kInputPadding = 16.0f;
constexpr int kMaxTextPixels = 1024;

// Text is rasterised near its size on the canvas (in powers of two, so a label that
// pops to 1.5x for a moment reuses one raster): a label scaled into world units still
// gets a sensible pixel size.
float TextRasterScale(float canvasScale) {
  // Written as a negated comparison so that NaN lands here too, along with zero and negative
  // scales.
  if (!(canvasScale > 0.0f) || !std::isfinite(canvasScale)) return 1.0f;
  // Subtracting 0.25 before rounding up lets a raster be enlarged by up to about 1.19 before the
  // next power is taken: scales from about 1.19 to 2.38 all give 2. The exponent limits keep the
  // result between 1/16 and 1024.
  return std::ldexp(1.0f, std::clamp(int(std::ceil(std::log2(canvasScale) - 0.25f)), -4, 10));
}

// One stretch of a tiled, scrolled texture along an axis: the part [f0, f1] of the
// rectangle shows the part [t0, t1] of the texture (both as fractions).
struct Span {
  double f0, f1, t0, t1;
};

// Walks the rectangle from 0 to 1 and ends a span at each texture seam. With offset 0.25 and
// tiling 2 it yields three: [0, 0.375] shows [0.25, 1], [0.375, 0.875] shows the whole texture,
// and [0.875, 1] shows [0, 0.25]. The tiling is clamped so that the division below is sound and
// the number of pieces stays bounded.
std::vector<Span> Spans(float offset, float tiling) {
  const double tiles = std::clamp(double(tiling), 1e-3, 64.0);
  std::vector<Span> spans;
  double f = 0.0;
  while (f < 1.0 - 1e-6 && spans.size() < 130) {
    const double u = double(offset) + f * tiles;
    double k = std::floor(u);
    if (u - k > 1.0 - 1e-9) k += 1.0;  // sitting on a seam: start the next tile
    const double uEnd = std::min(k + 1.0, double(offset) + tiles);
    // The minimum step of 1e-6 keeps the loop moving forward when rounding makes a span come out
    // empty.
    const double f1 = std::max((uEnd - double(offset)) / tiles, f + 1e-6);
    // After the nudge past a seam, u lies a hair below k, so the start is raised to 0 to stay
    // inside the texture.
    spans.push_back({f, std::min(f1, 1.0), std::max(u - k, 0.0), std::min(uEnd - k, 1.0)});
    f = f1;
  }
  return spans;
}

// A held button draws lower; what sits on it moves with it. A button with its own
// pressed sprite already shows the drop in its art.
float PressDrop(const engine::Object& o) {
  // The nearest pressed button, starting with the object itself, decides. A pressed sprite spares
  // only the button that owns it: a label on that button still moves down.
  for (const engine::Object* p = &o; p; p = p->Parent())
    if (auto* b = dynamic_cast<const engine::Button*>(p); b && b->pressed)
      return (p == &o && !b->pressedSprite.empty()) ? 0.0f : SdlRenderer::kPressedDrop;
  return 0.0f;
}

SdlRenderer::Rect CutByFill(SdlRenderer::Rect r, float amount, engine::FillMethod method) {
  // With y pointing down, a vertical fill keeps the bottom: a box from 0 to 200 at amount 0.25
  // becomes 150 to 200. The other methods keep the left part.
  if (method == engine::FillMethod::Vertical) r.y0 = r.y1 - amount * r.H();
  else r.x1 = r.x0 + amount * r.W();
  return r;
}

// Drops leading characters until the text fits the width (a typed line keeps its end in view).
std::string TailThatFits(FontLibrary& fonts, std::string text, int size, int width, const std::string& language) {
  while (!text.empty() && fonts.Measure(text, size, false, 0, language).w > width) {
    // Continuation bytes of UTF-8 have the form 10xxxxxx, so the cut runs on to the next lead
    // byte. A two-byte character is removed whole, and the text stays valid for the next
    // measurement.
    size_t cut = 1;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
    text.erase(0, cut);
  }
  return text;
}

}  // namespace

// The painter is built from the texture cache, so textures_ must stay declared before painter_ in
// the class. The art and font libraries are held by reference and must outlive the renderer.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ArtLibrary& art, FontLibrary& fonts)
    : art_(art), fonts_(fonts), textures_(renderer, art, fonts), painter_(renderer, textures_) {}

SdlRenderer::Stats SdlRenderer::GetStats() const {
  Stats s;
  s.textDraws = textures_.TextDraws();
  s.textTextureHits = textures_.TextHits();
  s.artTextures = textures_.ArtHeld();
  s.drawCalls = painter_.DrawCalls();
  s.coveredPixels = painter_.CoveredPixels();
  return s;
}

void SdlRenderer::DrawScenes(engine::Scene& active, engine::Scene& persistent) {
  textures_.BeginFrame();
  painter_.Clear(clearColor);
  const std::vector<Placed> under = PlacedOf(persistent), over = PlacedOf(active);
  // Both scenes are searched before either is drawn, because a backdrop in the active scene can
  // hide objects of the persistent one. The active scene's indices continue after the persistent
  // scene's, giving one draw order across the two.
  FindOccluders(under, 0);
  FindOccluders(over, under.size());
  DrawScene(persistent, under, 0);
  if (active.Name() != sceneName_) {
    // A backdrop is a screenful of pixels: the old scene's art goes before the new
    // scene's is made, so the two are never held together. Art they share is made again.
    sceneName_ = active.Name();
    // The persistent scene has already been drawn in this frame, so its art carries the current
    // number and survives the drop. This is why the check sits between the two DrawScene calls.
    textures_.DropArtNotDrawnSince(textures_.FrameNumber());
  }
  DrawScene(active, over, under.size());
}

// Returns a reference, so the empty fallback used outside DrawScene has to be a static.
const std::string& SdlRenderer::TextLanguage() const {
  static const std::string none;
  return scene_ ? scene_->GetGame().textLanguage : none;
}

std::vector<SdlRenderer::Placed> SdlRenderer::PlacedOf(engine::Scene& scene) const {
  std::vector<Placed> placed;
  for (const engine::Object* o : engine::DrawOrder(scene)) placed.push_back({o, FrameOf(*o, scene.camera)});
  return placed;
}

void SdlRenderer::DrawScene(engine::Scene& scene, const std::vector<Placed>& placed, size_t firstIndex) {
  scene_ = &scene;
  for (size_t i = 0; i < placed.size(); ++i) {
    // Must be the same index FindOccluders used for this object, or the painter would compare it
    // with the wrong occluders.
    painter_.SetDrawIndex(firstIndex + i);
    DrawObject(*placed[i].object, placed[i].frame);
  }
  scene_ = nullptr;
}

void SdlRenderer::FindOccluders(const std::vector<Placed>& placed, size_t firstIndex) {
  for (size_t i = 0; i < placed.size(); ++i) {
    const auto* image = dynamic_cast<const engine::Image*>(placed[i].object);
    if (!image) continue;
    const Frame& frame = placed[i].frame;
    Rect box;
    if (OpaqueInterior(*image, frame, box)) {
      // Two opposite corners describe the whole box on the target because OpaqueInterior accepts
      // only upright frames.
      const Vec2 a = frame.m.Apply({box.x0, box.y0}), b = frame.m.Apply({box.x1, box.y1});
      // A pixel off: the edges of a copy snap to whole pixels and may be anti-aliased.
      painter_.GetOcclusion().Add({a.x + 1.0f, a.y + 1.0f, b.x - 1.0f, b.y - 1.0f}, firstIndex + i);
    }
  }
}

// Only what is certain to come out opaque: an upright box at full colour, either plain
// (inside its rounded corners) or a picture whose middle is opaque.
bool SdlRenderer::OpaqueInterior(const engine::Image& image, const Frame& frame, Rect& interior) {
  // A partly transparent or partly filled image is refused outright. Missing an occluder only
  // costs extra drawing, while claiming one wrongly would leave a hole in the picture.
  if (image.color.a < 1.0f || image.fillAmount < 1.0f || !Painter::Upright(frame)) return false;
  const Shown shown = ShownOf(image);
  const Rect dst = RectOf(image, shown.size, frame);
  if (dst.W() <= 0.0f || dst.H() <= 0.0f) return false;
  float inset = 0.0f;
  if (shown.sprite.empty()) {
    // The inset is the full radius on all four sides, which is simple and errs on the small side:
    // a 200x100 box with radius 20 claims 160x60. A fully rounded end leaves no interior and fails
    // the last test.
    inset = std::clamp(image.cornerRadius, 0.0f, std::min(dst.W(), dst.H()) * 0.5f);
  } else {
    // Uses the same raster scale as FilledImage will ask for, so the opacity is judged on matching
    // art. Without a texture the image simply counts as hiding nothing.
    const TextureCache::ArtTexture art = textures_.HeldArt(shown.sprite, RasterWanted(image, shown.sprite, frame, dst));
    if (!art.texture) return false;
    const int opaque = textures_.OpaqueInset(art.texture);
    if (image.sliceBorder > 0.0f) {
      const Painter::Borders borders = Painter::SliceBorders(art.w, art.h, image.sliceBorder * art.rasterScale, dst,
                                                             image.sliceBorder);
      // The middle piece is sampled half a texel into its border as well.
      if (float(opaque) + 1.0f > borders.src) return false;
      // Only the middle piece is claimed, even when parts of the border are opaque too.
      inset = borders.dst;
    } else if (opaque != 0) {
      return false;
    }
  }
  interior = {dst.x0 + inset, dst.y0 + inset, dst.x1 - inset, dst.y1 - inset};
  return interior.W() > 0.0f && interior.H() > 0.0f;
}

// The transforms apply from right to left: the world's y flip acts on local points first, then the
// object and camera transform, then the view. The press drop is added before the view, so it is
// measured in canvas units and scales with the window.
SdlRenderer::Frame SdlRenderer::FrameOf(const engine::Object& o, const engine::Camera& camera) const {
  Frame f;
  f.world = o.GetSpace() == engine::Space::World;
  f.m = engine::ToScreen(o, camera);
  if (f.world) f.m = f.m * engine::Affine{1, 0, 0, -1, 0, 0};
  else f.m.ty += PressDrop(o);
  if (!(GetView() == View{})) f.m = GetView().ToTarget() * f.m;
  // The square root of the determinant's size is the geometric mean of the two axis scales: a
  // stretch of 2 by 8 gives 4. Mirroring does not change it, and an object flattened on one axis
  // gets 0.
  f.scale = std::sqrt(std::fabs(f.m.a * f.m.d - f.m.b * f.m.c));
  return f;
}

// The pivot is the local origin. For a size of 100x40 and pivot (0.5, 0.25), y runs from -10 to 30
// on the canvas and from -30 to 10 in the world, where the pivot is counted from the bottom; x
// runs from -50 to 50 in both.
SdlRenderer::Rect SdlRenderer::RectOf(const engine::Object& o, Vec2 size, const Frame& frame) {
  Rect r;
  r.x0 = -o.pivot.x * size.x;
  // World rectangles grow up from the pivot; in the flipped frame that is towards -y.
  r.y0 = frame.world ? -(1.0f - o.pivot.y) * size.y : -o.pivot.y * size.y;
  r.x1 = r.x0 + size.x;
  r.y1 = r.y0 + size.y;
  return r;
}

void SdlRenderer::DrawObject(const engine::Object& o, const Frame& frame) {
  // Skips objects scaled to nothing, and also a NaN scale, which fails every comparison.
  if (!(frame.scale > 1e-6f)) return;
  // An input box is also an image, so it has to be tested first or its text and caret would never
  // be drawn. Buttons go through the image branch, and types that match no branch draw nothing.
  if (auto* box = dynamic_cast<const engine::InputBox*>(&o)) DrawInputBox(*box, frame);
  else if (auto* image = dynamic_cast<const engine::Image*>(&o)) DrawImage(*image, frame);
  else if (auto* text = dynamic_cast<const engine::Text*>(&o)) DrawText(*text, frame);
  else if (auto* bar = dynamic_cast<const engine::Bar*>(&o)) DrawBar(*bar, frame);
  else if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&o)) DrawSprite(*sprite, frame);
  else if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(&o)) DrawParticles(*particles, frame);
}

SdlRenderer::Shown SdlRenderer::ShownOf(const engine::Image& image) const {
  Shown shown{image.sprite, image.size};
  if (auto* b = dynamic_cast<const engine::Button*>(&image); b && b->pressed && !b->pressedSprite.empty())
    shown.sprite = b->pressedSprite;
  // Runs after the pressed sprite is chosen, so an unsized button takes the native size of the
  // sprite it shows now. One nonzero dimension is enough to turn this off.
  if (!shown.sprite.empty() && shown.size.x == 0.0f && shown.size.y == 0.0f) {
    const auto [w, h] = art_.NativeSize(shown.sprite);
    shown.size = {float(w), float(h)};
  }
  return shown;
}

void SdlRenderer::DrawImage(const engine::Image& image, const Frame& frame) {
  const Shown shown = ShownOf(image);
  FilledImage(image, shown.sprite, frame, RectOf(image, shown.size, frame));
}

// For an unsliced sprite the axis with the larger stretch decides, so neither is short of pixels:
// 100x50 art in a 200x200 box at frame scale 1.5 asks for 1.5 * 4 = 6.
float SdlRenderer::RasterWanted(const engine::Image& image, const std::string& sprite, const Frame& frame, Rect dst) {
  const auto [nw, nh] = art_.NativeSize(sprite);
  // A sliced sprite keeps its borders at their own size, so its raster follows the
  // frame's scale rather than the stretch.
  return image.sliceBorder > 0.0f
             ? frame.scale
             : frame.scale * std::max(dst.W() / float(std::max(nw, 1)), dst.H() / float(std::max(nh, 1)));
}

void SdlRenderer::FilledImage(const engine::Image& image, const std::string& sprite, const Frame& frame, Rect dst) {
  const float amount = engine::Clamp01(image.fillAmount);
  if (amount <= 0.0f || dst.W() <= 0.0f || dst.H() <= 0.0f) return;
  // A full radial fill takes the ordinary path, where CutByFill at amount 1 leaves the box
  // unchanged.
  const bool radial = image.fillMethod == engine::FillMethod::Radial && amount < 1.0f;
  if (sprite.empty()) {
    if (radial) painter_.RadialFill(textures_.White(), SDL_Rect{0, 0, 4, 4}, frame, dst, amount, image.color);
    else painter_.RoundedRect(frame, CutByFill(dst, amount, image.fillMethod), image.cornerRadius, image.color);
    return;
  }
  const bool sliced = image.sliceBorder > 0.0f;
  const TextureCache::ArtTexture art = textures_.Art(sprite, RasterWanted(image, sprite, frame, dst));
  SDL_Texture* texture = art.texture;
  const int w = art.w, h = art.h;
  const float rasterScale = art.rasterScale;
  if (!texture) return;
  const SDL_Rect full{0, 0, w, h};
  if (radial) return painter_.RadialFill(texture, full, frame, dst, amount, image.color);
  const Rect cut = amount < 1.0f ? CutByFill(dst, amount, image.fillMethod) : dst;
  // The whole source goes into the shortened box, so a partly filled sliced sprite keeps both of
  // its end borders instead of losing one to the cut.
  if (sliced) return painter_.NineSlice(texture, full, image.sliceBorder * rasterScale, frame, cut, image.sliceBorder, image.color);
  SDL_Rect src = full;
  if (amount < 1.0f && image.fillMethod == engine::FillMethod::Vertical) {
    // The source is cut by the same fraction as the box, so the picture is revealed rather than
    // squeezed. At amount 0.25, art 200 rows high shows rows 150 to 200, and at least one row is
    // kept so the source is not empty.
    src.h = std::max(1, int(std::lround(amount * float(h))));
    src.y = h - src.h;
  } else if (amount < 1.0f) {
    src.w = std::max(1, int(std::lround(amount * float(w))));
  }
  painter_.Blit(texture, &src, frame, cut, image.color);
}

void SdlRenderer::DrawBar(const engine::Bar& bar, const Frame& frame) {
  const Rect r = RectOf(bar, bar.size, frame);
  painter_.RoundedRect(frame, r, bar.cornerRadius, bar.backColor);
  const float fraction = bar.Fraction();
  if (fraction <= 0.0f) return;
  Rect fill = r;
  // The fill shares the left edge and corner radius of the back and only its right edge moves.
  fill.x1 = r.x0 + fraction * r.W();
  painter_.RoundedRect(frame, fill, bar.cornerRadius, bar.fillColor);
}

void SdlRenderer::DrawText(const engine::Text& text, const Frame& frame) {
  // The alignment travels as an int and is cast back to engine::Align in TextInBox.
  TextInBox(text.text, text.fontSize, text.minFontSize, text.wrap, text.bold, text.outline, text.color,
            text.outlineColor, int(text.align), frame, RectOf(text, text.size, frame));
}

// Layout and rasterising happen in pixels, r per local unit, and the result is divided by r again
// for drawing. At frame scale 1.5, r is 2: a 40-unit font is rasterised at up to 80 pixels, and a
// raster 300 pixels wide takes up 150 units, or 225 target pixels. Returns 0 when nothing is
// drawn.
float SdlRenderer::TextInBox(const std::string& text, float fontSize, float minFontSize, bool wrap, bool bold,
                             float outline, Color color, Color outlineColor, int align, const Frame& frame, Rect box) {
  if (text.empty() || color.a <= 0.0f) return 0.0f;
  const float r = TextRasterScale(frame.scale);
  FontLibrary::FitRequest req;
  // A box without a width passes 0, while a very narrow one is raised to 1 so that rounding down
  // cannot turn it into that case.
  req.boxW = box.W() > 0.0f ? std::max(1, int(std::floor(box.W() * r))) : 0;
  req.boxH = box.H() > 0.0f ? std::max(1, int(std::floor(box.H() * r))) : 0;
  // A runaway size would rasterise a screen-sized glyph sheet; nothing legible needs more.
  req.maxSize = std::clamp(int(std::lround(fontSize * r)), 1, kMaxTextPixels);
  req.minSize = std::clamp(int(std::lround(minFontSize * r)), 1, kMaxTextPixels);
  req.wrap = wrap;
  req.bold = bold;
  req.outline = std::max(0, int(std::lround(outline * r)));
  req.language = TextLanguage();
  const FontLibrary::Fit fit = fonts_.FitBox(text, req);

  FontLibrary::Style style;
  style.size = fit.size;
  style.bold = bold;
  style.outline = req.outline;
  style.color = color;
  style.outlineColor = outlineColor;
  style.align = engine::Align(align);
  style.language = req.language;
  const FontLibrary::Rendered& rendered = fonts_.Render(fit.lines, style);
  if (rendered.w <= 0 || rendered.h <= 0) return 0.0f;
  const float w = float(rendered.w) / r, h = float(rendered.h) / r;
  SDL_Texture* texture = textures_.Text(rendered);
  if (!texture) return 0.0f;
  const auto a = engine::Align(align);
  const float x = a == engine::Align::Left ? box.x0 : a == engine::Align::Right ? box.x1 - w : (box.x0 + box.x1 - w) * 0.5f;
  const float y = (box.y0 + box.y1 - h) * 0.5f;
  // A tinted raster gets its colour here. Any other already carries its colours, so it is drawn
  // with white and only the alpha is applied.
  painter_.Blit(texture, nullptr, frame, Rect{x, y, x + w, y + h}, rendered.tinted ? color : Color{1, 1, 1, color.a});
  return w;
}

void SdlRenderer::DrawInputBox(const engine::InputBox& box, const Frame& frame) {
  DrawImage(box, frame);
  const Rect r = RectOf(box, box.size, frame);
  // Limiting the padding to a quarter of the width leaves at least half the box for text: a box 30
  // wide gets 7.5 on each side.
  const float pad = std::min(kInputPadding, r.W() / 4.0f);
  const Rect inner{r.x0 + pad, r.y0, r.x1 - pad, r.y1};
  const float minSize = std::min(26.0f, box.fontSize);
  const bool typed = !box.text.empty();
  std::string shown = typed ? box.text : box.placeholder;
  if (typed) {
    const float s = TextRasterScale(frame.scale);
    // Measured at the smallest permitted size, so a long entry first shrinks and loses leading
    // characters only when even that size is too wide. The placeholder is not cut.
    shown = TailThatFits(fonts_, shown, int(std::lround(minSize * s)), int(std::floor(inner.W() * s)), TextLanguage());
  }
  Color color = box.textColor;
  if (!typed) color.a *= 0.5f;
  const float width = TextInBox(shown, box.fontSize, minSize, false, false, 0.0f, color, color,
                                int(engine::Align::Left), frame, inner);
  const bool focused = box.focused || (scene_ && scene_->GetGame().focusedInput == &box);
  if (!focused) return;
  const float caretH = std::min(box.fontSize, inner.H());
  // The caret stands 2 units after the typed text, or at the start when only the placeholder
  // shows. It is 3 wide and held inside the right edge: with an inner box from 0 to 200 and text
  // 199 wide, it starts at 197.
  const float x = std::min(inner.x0 + (typed ? width : 0.0f) + 2.0f, inner.x1 - 3.0f);
  const float y = (inner.y0 + inner.y1 - caretH) * 0.5f;
  painter_.Blit(textures_.White(), nullptr, frame, Rect{x, y, x + 3.0f, y + caretH}, box.textColor);
}

void SdlRenderer::DrawSprite(const engine::SpriteRenderer& sprite, const Frame& frame) {
  const std::string& name = sprite.CurrentSprite();
  if (name.empty() || sprite.color.a <= 0.0f) return;
  const auto [nw, nh] = art_.NativeSize(name);
  // Art 384 pixels wide is thus 2 world units wide. As soon as either dimension is set, the
  // sprite's own size is used as it stands.
  const Vec2 size = sprite.size.x != 0.0f || sprite.size.y != 0.0f
                        ? sprite.size : Vec2{float(nw) / kSpritePixelsPerUnit, float(nh) / kSpritePixelsPerUnit};
  const Rect d = RectOf(sprite, size, frame);
  if (d.W() <= 0.0f || d.H() <= 0.0f) return;
  const float tilesX = std::max(sprite.tiling.x, 1e-3f), tilesY = std::max(sprite.tiling.y, 1e-3f);
  // The raster is chosen for one tile, not the whole rectangle: 10 units at 200 pixels per unit
  // with tiling 5 makes tiles of 400 pixels, so art 200 wide is asked for at scale 2.
  const float wanted = frame.scale * std::max(d.W() / (float(std::max(nw, 1)) * tilesX),
                                              d.H() / (float(std::max(nh, 1)) * tilesY));
  const TextureCache::ArtTexture art = textures_.Art(name, wanted);
  SDL_Texture* texture = art.texture;
  const int w = art.w, h = art.h;
  if (!texture) return;
  // The texture repeats `tiling` times and scrolls by uvOffset (in texture sizes, v up),
  // so a belt or a wall can move by changing the offset alone.
  for (const Span& sy : Spans(sprite.uvOffset.y, sprite.tiling.y)) {
    for (const Span& sx : Spans(sprite.uvOffset.x, sprite.tiling.x)) {
      Rect piece;
      // Flipping mirrors where each piece sits, and Blit mirrors the pixels within it. Both are
      // needed for the tiled whole to come out as one mirror image.
      piece.x0 = sprite.flipX ? d.x1 - float(sx.f1) * d.W() : d.x0 + float(sx.f0) * d.W();
      piece.x1 = sprite.flipX ? d.x1 - float(sx.f0) * d.W() : d.x0 + float(sx.f1) * d.W();
      piece.y0 = d.y1 - float(sy.f1) * d.H();
      piece.y1 = d.y1 - float(sy.f0) * d.H();
      const int sx0 = int(std::lround(sx.t0 * w)), sx1 = int(std::lround(sx.t1 * w));
      // Texture v runs upwards but pixel rows count from the top, so the ends swap: v from 0 to
      // 0.25 of a texture 200 high is rows 150 to 200.
      const int sy0 = int(std::lround((1.0 - sy.t1) * h)), sy1 = int(std::lround((1.0 - sy.t0) * h));
      const SDL_Rect src{sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
      painter_.Blit(texture, &src, frame, piece, sprite.color, sprite.flipX);
    }
  }
}

void SdlRenderer::DrawParticles(const engine::ParticleSystem& system, const Frame& frame) {
  SDL_Texture* disc = system.sprite.empty() ? textures_.Round(kDiscRadius) : nullptr;
  for (const auto& p : system.Particles()) {
    // A particle with no positive lifetime is treated as living for 1, which avoids dividing by
    // zero in the fade. At age 0.5 of a life of 2, the alpha is 0.75 of the system's.
    const float life = p.life > 0.0f ? p.life : 1.0f;
    Color tint = system.color;
    tint.a *= engine::Clamp01(1.0f - p.age / life);  // particles fade out over their life
    if (tint.a <= 0.0f || p.size <= 0.0f) continue;
    // World positions have y up while the frame expects y down, so y is negated here, just as
    // RectOf does for rectangles.
    const Vec2 c = frame.world ? Vec2{p.position.x, -p.position.y} : p.position;
    const float half = p.size * 0.5f;
    const Rect d{c.x - half, c.y - half, c.x + half, c.y + half};
    if (disc) {
      painter_.Blit(disc, nullptr, frame, d, tint);
      continue;
    }
    const auto [nw, nh] = art_.NativeSize(system.sprite);
    // Looked up for each particle because the raster scale follows its size. The sprite's width
    // sets that scale, and the picture fills a square of the particle's size whatever its
    // proportions.
    if (SDL_Texture* t = textures_.Art(system.sprite, frame.scale * p.size / float(std::max(nw, 1))).texture)
      painter_.Blit(t, nullptr, frame, d, tint);
  }
}

}  // namespace platform
