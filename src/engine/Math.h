/*
 * Small value types for the engine's geometry and tints. Affine carries the coordinate work: Make
 * builds a node's local transform, the product chains transforms from child to parent, and Apply
 * maps a point through the result.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
};

// Colour with float components 0..1, as the game's tints and fades use them.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  static Color Rgb(int r, int g, int b, float a = 1.0f) { return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a}; }
  // Takes 0xRRGGBB: 0x1C2536 gives 28, 37 and 54, each divided by 255. Alpha comes separately.
  static Color Hex(uint32_t rgb, float a = 1.0f) {
    return Rgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), a);
  }
  bool operator==(const Color&) const = default;
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Make(Vec2 position, float rotationDeg, Vec2 scale) {
    const float r = rotationDeg * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    // Scale acts first, then rotation, then the move, so position is not affected by the node's
    // own scale or rotation.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }
  Affine operator*(const Affine& o) const {  // this after o
    // Order matters: the right operand reaches the point first, as in parent * local.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Length of the mapped x axis, so it is never negative; a mirrored scale of -2 reads as 2.
  float ScaleX() const { return std::sqrt(a * a + b * b); }
  float ScaleY() const { return std::sqrt(c * c + d * d); }
  float RotationDeg() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace engine
