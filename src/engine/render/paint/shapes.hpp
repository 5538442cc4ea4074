#pragma once
// The shapes the painter fills, described by a signed distance in pixels (negative inside), which
// gives anti-aliased and softened edges for free. Canvas pixels, y down, angles in degrees
// clockwise from +x.
#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

struct Circle {
  Vec2 center;
  float radius = 0;
};

struct Ellipse {
  Vec2 center;
  Vec2 radii;
  float rotationDeg = 0;
};

// A circular band of `width` centred on `radius`.
struct Ring {
  Vec2 center;
  float radius = 0;
  float width = 0;
};

struct RoundRect {
  Vec2 center;
  Vec2 halfSize;
  float cornerRadius = 0;
  float rotationDeg = 0;
  // The axis-aligned box from (x, y) of size w x h.
  static RoundRect Box(float x, float y, float w, float h, float cornerRadius) {
    return {{x + w * 0.5f, y + h * 0.5f}, {w * 0.5f, h * 0.5f}, cornerRadius, 0.0f};
  }
};

// A thick line with round caps.
struct Segment {
  Vec2 a;
  Vec2 b;
  float width = 0;
};

// Thick connected lines with round joins and caps, drawn as one shape (overlaps do not double up).
struct Polyline {
  std::vector<Vec2> points;
  float width = 0;
};

// A thick circular arc with round caps, from `startDeg` clockwise to `endDeg`.
struct Arc {
  Vec2 center;
  float radius = 0;
  float startDeg = 0;
  float endDeg = 0;
  float width = 0;
};

// A closed polygon, filled by the even-odd rule.
struct Polygon {
  std::vector<Vec2> points;
};

using Shape = std::variant<Circle, Ellipse, Ring, RoundRect, Segment, Polyline, Arc, Polygon>;

// A star with `points` tips on `outer` and notches on `inner`; the first tip points at `rotationDeg`.
Polygon Star(Vec2 center, int points, float outer, float inner, float rotationDeg = -90.0f);
// A regular polygon whose first corner points at `rotationDeg`.
Polygon RegularPolygon(Vec2 center, int sides, float radius, float rotationDeg = -90.0f);

struct Bounds {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Bounds ShapeBounds(const Shape& shape);

// Signed distance from `p` to the outline, negative inside: the painter's per-pixel kernels, kept
// inline because they run once per covered pixel.
inline Vec2 RotateBack(Vec2 v, float rotationDeg) {
  if (rotationDeg == 0.0f) return v;
  const float s = std::sin(-rotationDeg * kDegToRad);
  const float c = std::cos(-rotationDeg * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline float Distance(const Circle& s, Vec2 p) { return (p - s.center).Length() - s.radius; }

inline float Distance(const Ellipse& s, Vec2 p) {
  // Distance estimate of an ellipse (exact on the axes, close elsewhere): plenty for a 1-pixel edge.
  const Vec2 q = RotateBack(p - s.center, s.rotationDeg);
  const float rx = std::max(s.radii.x, 1e-3f);
  const float ry = std::max(s.radii.y, 1e-3f);
  const float k0 = Vec2(q.x / rx, q.y / ry).Length();
  const float k1 = Vec2(q.x / (rx * rx), q.y / (ry * ry)).Length();
  return k1 > 1e-9f ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
}

inline float Distance(const Ring& s, Vec2 p) {
  return std::fabs((p - s.center).Length() - s.radius) - s.width * 0.5f;
}

inline float Distance(const RoundRect& s, Vec2 p) {
  const Vec2 q = RotateBack(p - s.center, s.rotationDeg);
  const float r = std::clamp(s.cornerRadius, 0.0f, std::min(s.halfSize.x, s.halfSize.y));
  const float qx = std::fabs(q.x) - s.halfSize.x + r;
  const float qy = std::fabs(q.y) - s.halfSize.y + r;
  return Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length() + std::min(std::max(qx, qy), 0.0f) - r;
}

inline float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float len2 = ba.SqrLength();
  const float h = len2 > 1e-12f ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length();
}

inline float Distance(const Segment& s, Vec2 p) { return SegmentDistance(s.a, s.b, p) - s.width * 0.5f; }

float Distance(const Polyline& s, Vec2 p);
float Distance(const Arc& s, Vec2 p);
float Distance(const Polygon& s, Vec2 p);

inline float SignedDistance(const Shape& shape, Vec2 p) {
  return std::visit([p](const auto& s) { return Distance(s, p); }, shape);
}

}  // namespace eng
