/*
 * Provides the arithmetic for placing and tinting things, by value and without shared state. Node
 * builds its local matrix with Affine::TRS, chains it to its parent's with operator*, and uses
 * Inverse to get from world back to local space. Angles are passed in degrees and become radians
 * only inside TRS. Normalized and Inverse return zeros for degenerate input instead of dividing by
 * almost nothing.
 */
#pragma once
// Small value types of the engine: 2D vectors, colours and affine transforms.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares the floats exactly, so values that differ only by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    const float len = Length();
    return len > 1e-12f ? Vec2{x / len, y / len} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped: from (0,0) to (10,0), t = 1.5 gives (15,0).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  // Channels are not clamped; 255 maps to 1 and larger values go above it.
  static constexpr Color RGBA8(int red, int green, int blue, int alpha = 255) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// Maps local points to parent space: p' = M p + t, with M = [a c; b d].
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then rotates, then moves. With position (10,0), rotation 90 and scale (2,1), the
  // point (1,0) becomes (2,0), then (0,2), then (10,2).
  static Affine TRS(Vec2 position, float rotationDeg, Vec2 scale) {
    // Most nodes never turn: spare them the trigonometry (sin 0 and cos 0 are exact anyway).
    const float s = rotationDeg == 0.0f ? 0.0f : std::sin(rotationDeg * kDegToRad);
    const float co = rotationDeg == 0.0f ? 1.0f : std::cos(rotationDeg * kDegToRad);
    return {co * scale.x, s * scale.x, -s * scale.y, co * scale.y, position.x, position.y};
  }
  // The right operand applies first, so a parent's matrix belongs on the left of its child's.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // A matrix with almost no determinant, such as one with a zero scale, yields all zeros, and
  // Apply then maps each finite point to the origin. For scale (2,4) at (10,20) the inverse takes
  // (12,24) back to (1,1).
  Affine Inverse() const {
    const float det = a * d - b * c;
    const float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Signed smallest difference b - a between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
  // fmod keeps the sign of its first argument and stays within 360 either way, so one correction
  // is enough. From 350 to 10 the remainder is -340, which becomes 20; exactly -180 becomes 180.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace eng
