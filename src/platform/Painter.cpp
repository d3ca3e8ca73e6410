/*
 * Draws rectangles, sliced boxes and fans by mapping local coordinates through a frame's affine
 * and sending copies or triangle meshes to SDL. Clear begins a frame: it resets the counters and
 * the occlusion, paints the background and sets the clip that later draws run under, so occluders
 * and the draw index are set after it. Upright boxes become several Blit calls, and each straight
 * Blit first tries CopyVisiblePart, which draws only what later occluders leave in view. Turned or
 * mirrored boxes and radial fills go through Mesh as shared-vertex triangles. Tint, blend mode and
 * alpha are state on the texture itself, so they are set again before each draw.
 */
#include "platform/Painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/TextureCache.h"

namespace platform {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

// Rounds to the nearest step rather than cutting off: 0.5 gives 127.5 and so 128.
Uint8 Byte(float v) { return Uint8(std::lround(engine::Clamp01(v) * 255.0f)); }

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {
  SDL_RendererInfo info{};
  // A failed query counts like the software renderer and leaves cutting off.
  cutHidden = SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

// The sign test on a and d also refuses a half turn, where b and c are zero but both scales are
// -1.
bool Painter::Upright(const Frame& frame) {
  const engine::Affine& m = frame.m;
  return std::fabs(m.b) <= 1e-4f && std::fabs(m.c) <= 1e-4f && m.a >= 0.0f && m.d >= 0.0f;
}

void Painter::Tint(SDL_Texture* texture, const Color& c, bool mayCopy) {
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  // The rounded byte decides whether the draw is opaque, so an alpha of 0.999 (254.7, rounded to
  // 255) may still be copied without blending.
  const Uint8 alpha = Byte(c.a);
  SDL_SetTextureAlphaMod(texture, alpha);
  // Blending an opaque pixel gives the pixel itself; skipping the blend saves reading
  // what is under it, which is most of the cost of a full-screen backdrop.
  const bool copy = mayCopy && alpha == 255 && TextureCache::IsOpaque(texture);
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Painter::Clear(Color color) {
  drawCalls_ = 0;
  coveredPixels_ = 0;
  occlusion_.Clear();
  drawIndex_ = 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The clip of the frame before is still set. SDL_RenderClear ignores it, but the bars lie
  // outside the canvas and their fills would be cut away.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
  SDL_RenderClear(renderer_);
  if (view_ == View{}) return;
  // The bars beside the canvas are black; draws that reach past the canvas stop at its edge.
  const SDL_Rect canvas{int(std::lround(view_.x)), int(std::lround(view_.y)),
                        int(std::lround(kCanvasW * view_.scale)), int(std::lround(kCanvasH * view_.scale))};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The side bars take the full height and the other two only the canvas's width, so none overlap.
  // A 1200x1920 target with the canvas at x = 60 and scale 1 gets side bars of 60 pixels at 0 and
  // 1140; the top and bottom ones have no height and are skipped.
  const SDL_Rect bars[] = {{0, 0, canvas.x, h},
                           {canvas.x + canvas.w, 0, w - canvas.x - canvas.w, h},
                           {canvas.x, 0, canvas.w, canvas.y},
                           {canvas.x, canvas.y + canvas.h, canvas.w, h - canvas.y - canvas.h}};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  SDL_RenderSetClipRect(renderer_, &canvas);
}

void Painter::Blit(SDL_Texture* texture, const SDL_Rect* src, const Frame& frame, Rect dst, Color tint, bool flipX) {
  if (!texture || tint.a <= 0.0f) return;
  const engine::Affine& m = frame.m;
  Vec2 topLeft = m.Apply({dst.x0, dst.y0});
  // The lengths of the mapped x and y axes are the target pixels per local unit. Only lengths and
  // one angle are kept, so the frame must not be sheared.
  const float lu = std::hypot(m.a, m.b), lv = std::hypot(m.c, m.d);
  const float w = lu * dst.W(), h = lv * dst.H();
  // Written as negated comparisons so that NaN is refused too. Passing also means lu is not zero,
  // which the divisions below rely on.
  if (!(w > 0.01f) || !(h > 0.01f)) return;
  const double angle = std::atan2(m.b, m.a) * 180.0 / kPi;
  int flip = flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  // A negative determinant means one axis is mirrored. With a = 1 and d = -1, the mapped corner of
  // a 10x4 rectangle is its lower left on screen, so it moves up by 4 and the picture is flipped
  // vertically.
  if (m.a * m.d - m.b * m.c < 0.0f) {
    // Mirrored: the rectangle's down axis points against the rotated one, so draw it
    // flipped from the far edge.
    topLeft.x += m.b / lu * h;
    topLeft.y -= m.a / lu * h;
    flip ^= SDL_FLIP_VERTICAL;
  }
  // Over a 1920-pixel edge, 0.01 degrees moves the far end by about a third of a pixel, so the
  // turn can be dropped.
  const bool straight = std::fabs(angle) < 0.01;
  Tint(texture, tint, straight);
  ++drawCalls_;
  const SDL_FRect d{topLeft.x, topLeft.y, w, h};
  // Edges snap to whole pixels, so the pieces of a tiled sprite meet without a seam.
  const float x0 = std::round(d.x), y0 = std::round(d.y);
  // The far edge is rounded, not the size: 10.4 to 15.7 becomes 10 to 16, and a neighbour starting
  // at 15.7 also starts at 16.
  const SDL_FRect snapped{x0, y0, std::round(d.x + d.w) - x0, std::round(d.y + d.h) - y0};
  // A sliver such as 10.1 to 10.4 would snap to no width and vanish, so it keeps its exact
  // rectangle, as flipped draws do.
  const SDL_FRect& target = flip == SDL_FLIP_NONE && snapped.w > 0.0f && snapped.h > 0.0f ? snapped : d;
  if (straight && CopyVisiblePart(texture, src, target, flip, tint)) return;
  coveredPixels_ += double(w) * double(h);
  if (straight && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, texture, src, &target);
  } else {
    // SDL turns about the centre by default; topLeft is already where the corner lands, so the
    // turn must be about that corner.
    const SDL_FPoint pivot{0.0f, 0.0f};
    SDL_RenderCopyExF(renderer_, texture, src, &d, angle, &pivot, SDL_RendererFlip(flip));
  }
}

bool Painter::CopyVisiblePart(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& target, int flip,
                              Color tint) {
  const Occlusion::Box drawn{target.x, target.y, target.x + target.w, target.y + target.h};
  // False makes Blit draw the whole copy, so nothing may be drawn or counted before this point.
  if (!cutHidden || !occlusion_.Cut(drawn, drawIndex_, pieces_)) return false;
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const SDL_Rect s = src ? *src : SDL_Rect{0, 0, tw, th};
  float u0 = float(s.x) / float(tw), u1 = float(s.x + s.w) / float(tw);
  float v0 = float(s.y) / float(th), v1 = float(s.y + s.h) / float(th);
  // A mesh has no flip argument, so the texture coordinates run backwards instead.
  if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
  if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
  // Every piece samples the texture where the whole copy would have, so the pixels in
  // view come out as they would have.
  auto vertex = [&](float x, float y, SDL_Color c) {
    // The fraction is taken over the whole target, not the piece: on a target from 100 to 200, a
    // piece starting at x = 150 starts halfway between u0 and u1.
    const float fx = (x - drawn.x0) / (drawn.x1 - drawn.x0), fy = (y - drawn.y0) / (drawn.y1 - drawn.y0);
    return SDL_Vertex{{x, y}, c, {u0 + fx * (u1 - u0), v0 + fy * (v1 - v0)}};
  };
  const SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (const Occlusion::Box& p : pieces_) {
    const int first = int(vertices.size());
    vertices.insert(vertices.end(), {vertex(p.x0, p.y0, c), vertex(p.x1, p.y0, c), vertex(p.x1, p.y1, c), vertex(p.x0, p.y1, c)});
    // Two triangles share the diagonal from the first corner to the third; the second piece starts
    // at vertex 4 and gives 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    coveredPixels_ += double(p.Area());
  }
  // No pieces means the copy is wholly hidden; true keeps Blit from drawing it after all.
  if (indices.empty()) return true;
  // The vertices carry the tint; the blend mode Tint chose stays.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
  return true;
}

Painter::Borders Painter::SliceBorders(int w, int h, float srcBorder, Rect dst, float dstBorder) {
  Borders b;
  b.dst = std::min(dstBorder, std::min(dst.W(), dst.H()) * 0.5f);
  b.src = std::min(srcBorder, float(std::min(w, h)) * 0.5f);
  // The source border shrinks in step so the corner art is scaled, not cropped: a border of 20 in
  // a box 30 wide becomes 15, and 16 source texels become 12.
  if (b.dst < dstBorder) b.src *= b.dst / dstBorder;
  return b;
}

void Painter::NineSlice(SDL_Texture* texture, const SDL_Rect& src, float srcBorder, const Frame& frame, Rect dst,
                        float dstBorder, Color tint) {
  if (dst.W() <= 0.0f || dst.H() <= 0.0f) return;
  const Borders borders = SliceBorders(src.w, src.h, srcBorder, dst, dstBorder);
  const float bd = borders.dst, bs = borders.src;
  const float sx[4] = {float(src.x), float(src.x) + bs, float(src.x + src.w) - bs, float(src.x + src.w)};
  const float sy[4] = {float(src.y), float(src.y) + bs, float(src.y + src.h) - bs, float(src.y + src.h)};
  const float dx[4] = {dst.x0, dst.x0 + bd, dst.x1 - bd, dst.x1};
  const float dy[4] = {dst.y0, dst.y0 + bd, dst.y1 - bd, dst.y1};
  const engine::Affine& m = frame.m;
  if (!Upright(frame)) {
    // Turned or mirrored: one mesh, because separately rotated pieces leave seams.
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Color color{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    std::vector<SDL_Vertex> vertices;
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.Apply({dx[i], dy[j]});
        vertices.push_back({{p.x, p.y}, color, {sx[i] / float(tw), sy[j] / float(th)}});
      }
    }
    std::vector<int> indices;
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        // A box exactly two borders wide has an empty middle column, which needs no triangles.
        if (dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
        // Vertices lie in rows of four, so the cell below is 4 further on: the centre cell has a =
        // 5 and corners 5, 6, 10 and 9.
        const int a = j * 4 + i;
        indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
      }
    }
    Mesh(texture, vertices, indices);
    return;
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // SDL_Rect holds whole texels. Neighbouring pieces round the same cut value, so no texel
      // between them is lost or used twice.
      const int x0 = int(std::lround(sx[i])), x1 = int(std::lround(sx[i + 1]));
      const int y0 = int(std::lround(sy[j])), y1 = int(std::lround(sy[j + 1]));
      if (x1 <= x0 || y1 <= y0 || dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
      const SDL_Rect piece{x0, y0, x1 - x0, y1 - y0};
      Blit(texture, &piece, frame, Rect{dx[i], dy[j], dx[i + 1], dy[j + 1]}, tint);
    }
  }
}

void Painter::RoundedRect(const Frame& frame, Rect dst, float radius, Color color) {
  if (dst.W() <= 0.0f || dst.H() <= 0.0f || color.a <= 0.0f) return;
  const float r = std::clamp(radius, 0.0f, std::min(dst.W(), dst.H()) * 0.5f);
  // The corner texture is chosen by its radius on the target, so it is hardly stretched: a radius
  // of 12 at scale 1.5 asks for 18 pixels. Above 256 the corner is scaled up instead.
  const int pixels = std::min(int(std::lround(r * frame.scale)), 256);
  if (pixels < 1) return Blit(textures_.White(), nullptr, frame, dst, color);
  // Two corners with two texels between them: for 18 pixels the side is 38 and the far corners
  // start at 20.
  const int side = 2 * pixels + 2;
  SDL_Texture* round = textures_.Round(pixels);
  if (!Upright(frame)) return NineSlice(round, SDL_Rect{0, 0, side, side}, float(pixels), frame, dst, r, color);
  // Only the corners of the rounded square are not one colour: the cross between them is
  // drawn from the plain white texture, which is sampled at the nearest texel and so
  // costs a software rasteriser a quarter of the reads. The pieces are the nine slices'.
  const float x[4] = {dst.x0, dst.x0 + r, dst.x1 - r, dst.x1}, y[4] = {dst.y0, dst.y0 + r, dst.y1 - r, dst.y1};
  for (int j : {0, 2}) {
    for (int i : {0, 2}) {
      const SDL_Rect corner{i ? pixels + 2 : 0, j ? pixels + 2 : 0, pixels, pixels};
      Blit(round, &corner, frame, Rect{x[i], y[j], x[i + 1], y[j + 1]}, color);
    }
  }
  SDL_Texture* white = textures_.White();
  // A full-height middle column and two side strips that do not overlap, since a translucent
  // colour would show darker or denser where it blended twice. A 100x40 box with radius 20 has
  // only the 60x40 column.
  for (const Rect& piece : {Rect{x[1], y[0], x[2], y[3]}, Rect{x[0], y[1], x[1], y[2]}, Rect{x[2], y[1], x[3], y[2]}})
    if (piece.W() > 0.0f && piece.H() > 0.0f) Blit(white, nullptr, frame, piece, color);
}

void Painter::RadialFill(SDL_Texture* texture, const SDL_Rect& src, const Frame& frame, Rect dst, float amount,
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
  const float corner = std::atan2(hh, hw);
  // A quarter fill of a square runs from -90 to 0 degrees and picks up only the corner at -45,
  // giving three rim points and two triangles.
  for (float a : {-corner, corner, kPi - corner, kPi + corner, 2.0f * kPi - corner})
    if (a > start && a < end) angles.push_back(a);
  angles.push_back(end);
  std::sort(angles.begin(), angles.end());

  const SDL_Color color{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  auto vertex = [&](float lx, float ly) {
    const Vec2 p = frame.m.Apply({lx, ly});
    // Texture coordinates follow the position in dst, so the picture stays still while amount
    // changes. The width and height of dst must not be zero, as both are divisors here.
    const float u = (float(src.x) + (lx - dst.x0) / dst.W() * float(src.w)) / float(tw);
    const float v = (float(src.y) + (ly - dst.y0) / dst.H() * float(src.h)) / float(th);
    return SDL_Vertex{{p.x, p.y}, color, {u, v}};
  };
  std::vector<SDL_Vertex> vertices{vertex(cx, cy)};
  for (float a : angles) {
    const float dx = std::cos(a), dy = std::sin(a);
    // The ray ends at whichever edge it meets first; 1e30 stands for an edge it runs parallel to.
    // With half sizes 50 and 30, a 45 degree ray gets 70.7 and 42.4 and stops at 42.4.
    const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    vertices.push_back(vertex(cx + dx * t, cy + dy * t));
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  Mesh(texture, vertices, indices);
}

void Painter::Mesh(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
  // Tint cannot see the alpha held in the vertices, so copying is refused; without blending,
  // translucent vertices on an opaque texture would overwrite what is below.
  Tint(texture, Color{1, 1, 1, 1}, false);
  ++drawCalls_;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const SDL_FPoint a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                     c = vertices[indices[i + 2]].position;
    // Half the cross product of two sides is the area, and fabs makes the winding irrelevant.
    // Indices are not checked, so each must lie within vertices.
    coveredPixels_ += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

}  // namespace platform
