/*
 * Holds the longer distance kernels, the two polygon builders and the bounding boxes of the
 * shapes. Star and RegularPolygon turn a few parameters into corner lists, which then go through
 * the same polygon distance and bounds as other outlines. ShapeBounds picks the box by the type
 * held in the variant. The functions keep no state, and degenerate shapes get defined results.
 */
#include "engine/render/paint/shapes.hpp"

#include <limits>

namespace eng {

float Distance(const Polyline& s, Vec2 p) {
  if (s.points.empty()) return std::numeric_limits<float>::max();
  // Starting from the first point lets a one-point line work: the loop is skipped and the shape is
  // a disc of diameter `width`.
  float best = (p - s.points.front()).Length();
  for (std::size_t i = 1; i < s.points.size(); ++i) {
    best = std::min(best, SegmentDistance(s.points[i - 1], s.points[i], p));
  }
  // Half the width comes off once, after the minimum over all segments, which is what merges them
  // into one shape.
  return best - s.width * 0.5f;
}

float Distance(const Arc& s, Vec2 p) {
  const Vec2 d = p - s.center;
  // Brings the sweep into (0, 360]. From 350 to 10 degrees, fmod gives -340, which becomes 20;
  // equal angles give a full circle.
  float sweep = std::fmod(s.endDeg - s.startDeg, 360.0f);
  if (sweep <= 0.0f) sweep += 360.0f;
  // The point's angle measured from the start of the arc, wrapped to 0..360. With a start of 350,
  // a point at 5 degrees gives -345, then 15, which lies within a sweep of 20.
  float rel = std::atan2(d.y, d.x) * kRadToDeg - s.startDeg;
  rel = std::fmod(rel, 360.0f);
  if (rel < 0.0f) rel += 360.0f;
  if (rel <= sweep) return std::fabs(d.Length() - s.radius) - s.width * 0.5f;
  // Outside the sweep the nearest part of the arc is one of its two ends, and measuring to those
  // points makes the round caps.
  const Vec2 a =
      s.center + Vec2(std::cos(s.startDeg * kDegToRad), std::sin(s.startDeg * kDegToRad)) * s.radius;
  const Vec2 b = s.center + Vec2(std::cos(s.endDeg * kDegToRad), std::sin(s.endDeg * kDegToRad)) * s.radius;
  return std::min((p - a).Length(), (p - b).Length()) - s.width * 0.5f;
}

float Distance(const Polygon& s, Vec2 p) {
  const std::size_t n = s.points.size();
  if (n < 3) return std::numeric_limits<float>::max();
  // Squared distances are compared throughout, so a single square root at the end is enough.
  float best = (p - s.points[0]).SqrLength();
  bool inside = false;
  // `j` trails `i` and starts at the last corner, so the closing edge is covered too.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 vi = s.points[i];
    const Vec2 vj = s.points[j];
    const Vec2 e = vj - vi;
    const Vec2 w = p - vi;
    const float len2 = e.SqrLength();
    // Repeated corners make an edge of no length; it counts as a point instead of dividing by
    // zero.
    const float h = len2 > 1e-12f ? std::clamp(Vec2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, (w - e * h).SqrLength());
    // Even-odd crossing test on a ray towards +x.
    if ((vi.y > p.y) != (vj.y > p.y) && p.x < vi.x + (p.y - vi.y) * e.x / e.y) inside = !inside;
  }
  const float dist = std::sqrt(best);
  return inside ? -dist : dist;
}

Polygon Star(Vec2 center, int points, float outer, float inner, float rotationDeg) {
  Polygon star;
  // Tips and notches alternate, so five points give ten corners 36 degrees apart, the even ones on
  // `outer`. Fewer than two points are treated as two.
  const int corners = std::max(points, 2) * 2;
  for (int i = 0; i < corners; ++i) {
    const float angle =
        (rotationDeg + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * kDegToRad;
    const float r = i % 2 == 0 ? outer : inner;
    star.points.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * r);
  }
  return star;
}

Polygon RegularPolygon(Vec2 center, int sides, float radius, float rotationDeg) {
  Polygon polygon;
  const int n = std::max(sides, 3);
  for (int i = 0; i < n; ++i) {
    const float angle = (rotationDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * kDegToRad;
    polygon.points.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * radius);
  }
  return polygon;
}

namespace {

Bounds Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }

Bounds OfPoints(const std::vector<Vec2>& points, float pad) {
  if (points.empty()) return {};
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Vec2& v : points) {
    b.x0 = std::min(b.x0, v.x);
    b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x);
    b.y1 = std::max(b.y1, v.y);
  }
  return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

struct BoundsOf {
  Bounds operator()(const Circle& s) const { return Around(s.center, s.radius, s.radius); }
  Bounds operator()(const Ellipse& s) const {
    // A turned ellipse gets the box of the circle around it, which is larger than needed but holds
    // at any angle.
    const float r = std::max(s.radii.x, s.radii.y);
    return s.rotationDeg == 0.0f ? Around(s.center, s.radii.x, s.radii.y) : Around(s.center, r, r);
  }
  Bounds operator()(const Ring& s) const {
    const float r = s.radius + s.width * 0.5f;
    return Around(s.center, r, r);
  }
  Bounds operator()(const RoundRect& s) const {
    if (s.rotationDeg == 0.0f) return Around(s.center, s.halfSize.x, s.halfSize.y);
    // The half diagonal reaches the corners at any rotation: a half size of 30 x 40 gives 50.
    const float r = s.halfSize.Length();
    return Around(s.center, r, r);
  }
  Bounds operator()(const Segment& s) const { return OfPoints({s.a, s.b}, s.width * 0.5f); }
  Bounds operator()(const Polyline& s) const { return OfPoints(s.points, s.width * 0.5f); }
  Bounds operator()(const Arc& s) const {
    // Uses the whole circle and ignores the angles, so a short arc gets a loose box.
    const float r = s.radius + s.width * 0.5f;
    return Around(s.center, r, r);
  }
  Bounds operator()(const Polygon& s) const { return OfPoints(s.points, 0.0f); }
};

}  // namespace

Bounds ShapeBounds(const Shape& shape) { return std::visit(BoundsOf{}, shape); }

}  // namespace eng
