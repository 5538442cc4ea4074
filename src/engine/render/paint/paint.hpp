#pragma once
// What a filled shape is coloured with: a flat colour, a gradient (linear, radial, conic) or
// value noise mapped through colour stops. Coordinates are canvas pixels, y pointing down;
// angles are degrees clockwise from +x, as they look on screen.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

// A colour with premultiplied alpha: the painter's working pixel.
struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
  static Premul From(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
};

struct GradientStop {
  float offset;  // 0 .. 1 along the gradient
  Color color;   // straight alpha
};

class Paint {
 public:
  static Paint Solid(Color color);
  // Colour runs from `from` (offset 0) to `to` (offset 1) and is held beyond both ends.
  static Paint Linear(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops);
  // Offset is the distance from `center` divided by `radius`; `squash` scales the y distance
  // first (2 makes the gradient half as tall), for oval falloffs.
  static Paint Radial(Vec2 center, float radius, std::initializer_list<GradientStop> stops,
                      float squash = 1.0f);
  // Offset is the angle around `center`, from `startDeg` clockwise through one full turn.
  static Paint Conic(Vec2 center, float startDeg, std::initializer_list<GradientStop> stops);
  // Offset is FractalNoise(p / cellSize) in [0, 1]; with two stops it blends two colours.
  static Paint Noise(float cellSize, int octaves, std::uint32_t seed,
                     std::initializer_list<GradientStop> stops);

  // Inline: the painter calls it once per covered pixel.
  Premul At(Vec2 p) const {
    switch (m_kind) {
      case Kind::Solid:
        return m_lut.front();
      case Kind::Linear:
        return Lookup(Vec2::Dot(p - m_origin, m_axis));
      case Kind::Radial: {
        const Vec2 d = p - m_origin;
        return Lookup(std::sqrt(d.x * d.x + d.y * d.y * m_squash * m_squash) * m_scale);
      }
      case Kind::Conic:
        return Lookup(ConicOffset(p));
      case Kind::Noise:
        return Lookup(NoiseOffset(p));
    }
    return {};
  }
  bool IsSolid() const { return m_kind == Kind::Solid; }
  // Colours of `count` pixel centres of row `y` from column `x0` on, into `out`: the painter's
  // batch form of At, with the kind decided once per run instead of once per pixel.
  void Span(int y, int x0, int count, Premul* out) const;

 private:
  enum class Kind { Solid, Linear, Radial, Conic, Noise };
  static constexpr int kLutSize = 256;

  Paint(Kind kind, std::initializer_list<GradientStop> stops);
  float ConicOffset(Vec2 p) const;
  float NoiseOffset(Vec2 p) const;
  Premul Lookup(float offset) const {
    const float t = Clamp01(offset) * (kLutSize - 1);
    const int i = std::min(static_cast<int>(t), kLutSize - 2);
    const float k = t - static_cast<float>(i);
    const Premul& a = m_lut[static_cast<std::size_t>(i)];
    const Premul& b = m_lut[static_cast<std::size_t>(i) + 1];
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
  }

  Kind m_kind = Kind::Solid;
  Vec2 m_origin;
  Vec2 m_axis;         // linear: (to - from) / |to - from|^2
  float m_scale = 1;   // radial: 1 / radius; noise: 1 / cellSize
  float m_squash = 1;  // radial y factor
  float m_angle = 0;   // conic start, radians
  int m_octaves = 1;
  std::uint32_t m_seed = 0;
  std::vector<Premul> m_lut;  // the stops baked into kLutSize premultiplied samples
};

}  // namespace eng
