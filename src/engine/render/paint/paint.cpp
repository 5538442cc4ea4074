/*
 * Turns colour stops into a premultiplied table once, then colours pixels by computing an offset
 * and looking it up. The factories store the geometry in a form that is cheap per pixel, such as
 * reciprocals, and Span evaluates a row of pixel centres from it. A Paint is not changed by Span,
 * so one object can serve many fills.
 */
#include "engine/render/paint/paint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/paint/noise.hpp"

namespace eng {

Paint::Paint(Kind kind, std::initializer_list<GradientStop> stops) : m_kind(kind) {
  std::vector<GradientStop> sorted(stops);
  // Guarantees a first and last stop for the code below; a paint without stops is fully
  // transparent.
  if (sorted.empty()) sorted.push_back({0.0f, Color::Clear()});
  // Stability matters for stops with equal offsets: they keep the caller's order, which makes a
  // hard colour change possible.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
  // Interpolating premultiplied colours keeps fades to transparent free of dark fringes.
  const int samples = kind == Kind::Solid ? 1 : kLutSize;
  m_lut.resize(static_cast<std::size_t>(samples));
  // Only moves forward, because t rises with i. It ends at the first stop at or after t, so
  // samples before the first stop or past the last hold that stop's colour.
  std::size_t next = 0;
  for (int i = 0; i < samples; ++i) {
    const float t = samples > 1 ? static_cast<float>(i) / (samples - 1) : 0.0f;
    while (next < sorted.size() && sorted[next].offset < t) ++next;
    Premul value;
    if (next == 0) {
      value = Premul::From(sorted.front().color);
    } else if (next == sorted.size()) {
      value = Premul::From(sorted.back().color);
    } else {
      const GradientStop& a = sorted[next - 1];
      const GradientStop& b = sorted[next];
      const float span = b.offset - a.offset;
      // Stops that almost coincide would make the division blow up, so the later colour is taken
      // at once.
      const float k = span > 1e-6f ? (t - a.offset) / span : 1.0f;
      const Premul pa = Premul::From(a.color);
      const Premul pb = Premul::From(b.color);
      value = {pa.r + (pb.r - pa.r) * k, pa.g + (pb.g - pa.g) * k, pa.b + (pb.b - pa.b) * k,
               pa.a + (pb.a - pa.a) * k};
    }
    m_lut[static_cast<std::size_t>(i)] = value;
  }
}

Paint Paint::Solid(Color color) { return Paint(Kind::Solid, {{0.0f, color}}); }

Paint Paint::Linear(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops) {
  Paint paint(Kind::Linear, stops);
  const Vec2 d = to - from;
  // Keeps the division finite when both points coincide.
  const float len2 = std::max(d.SqrLength(), 1e-6f);
  paint.m_origin = from;
  // Dividing by the squared length makes the dot product in Span the offset itself. From (10, 0)
  // to (30, 0) the axis is (0.05, 0), and x = 20 gives 10 * 0.05 = 0.5.
  paint.m_axis = d / len2;
  return paint;
}

Paint Paint::Radial(Vec2 center, float radius, std::initializer_list<GradientStop> stops, float squash) {
  Paint paint(Kind::Radial, stops);
  paint.m_origin = center;
  paint.m_scale = 1.0f / std::max(radius, 1e-3f);
  paint.m_squash = squash;
  return paint;
}

Paint Paint::Conic(Vec2 center, float startDeg, std::initializer_list<GradientStop> stops) {
  Paint paint(Kind::Conic, stops);
  paint.m_origin = center;
  paint.m_angle = startDeg * kDegToRad;
  return paint;
}

Paint Paint::Noise(float cellSize, int octaves, std::uint32_t seed,
                   std::initializer_list<GradientStop> stops) {
  Paint paint(Kind::Noise, stops);
  paint.m_scale = 1.0f / std::max(cellSize, 1e-3f);
  // At least one octave is needed, since FractalNoise returns a constant 0 without any.
  paint.m_octaves = std::max(octaves, 1);
  paint.m_seed = seed;
  return paint;
}

void Paint::Span(int y, int x0, int count, Premul* out) const {
  const float py = static_cast<float>(y) + 0.5f;
  const float px0 = static_cast<float>(x0) + 0.5f;
  switch (m_kind) {
    case Kind::Solid:
      // A solid paint has a single table entry, so it must bypass Lookup, which reads two
      // neighbouring entries.
      std::fill_n(out, count, m_lut.front());
      return;
    case Kind::Linear: {
      // The offset grows by a constant step along a row.
      const float start = (px0 - m_origin.x) * m_axis.x + (py - m_origin.y) * m_axis.y;
      for (int i = 0; i < count; ++i) out[i] = Lookup(start + static_cast<float>(i) * m_axis.x);
      return;
    }
    case Kind::Radial: {
      const float dy = (py - m_origin.y) * m_squash;
      const float dy2 = dy * dy;
      for (int i = 0; i < count; ++i) {
        const float dx = px0 + static_cast<float>(i) - m_origin.x;
        out[i] = Lookup(std::sqrt(dx * dx + dy2) * m_scale);
      }
      return;
    }
    case Kind::Conic:
      for (int i = 0; i < count; ++i) out[i] = Lookup(ConicOffset({px0 + static_cast<float>(i), py}));
      return;
    case Kind::Noise:
      for (int i = 0; i < count; ++i) out[i] = Lookup(NoiseOffset({px0 + static_cast<float>(i), py}));
      return;
  }
}

float Paint::ConicOffset(Vec2 p) const {
  const Vec2 d = p - m_origin;
  const float turn = (std::atan2(d.y, d.x) - m_angle) / (2.0f * kPi);
  // Wraps negative angles into one turn. With a start of 90 degrees, a point straight along +x
  // gives -0.25, which becomes 0.75.
  return turn - std::floor(turn);
}

float Paint::NoiseOffset(Vec2 p) const {
  // The position is taken from the canvas origin, so shapes filled with the same noise paint share
  // one continuous pattern.
  return FractalNoise(p.x * m_scale, p.y * m_scale, m_octaves, m_seed);
}

}  // namespace eng
