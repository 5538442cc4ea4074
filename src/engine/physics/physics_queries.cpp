// Probes: which colliders overlap a circle or contain a point.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/node.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/world_state.hpp"

namespace eng {

using physics_internal::BodyRecord;
using physics_internal::FixtureSlot;
using physics_internal::ProbeHit;

namespace {

// Collects the broad phase's candidates, whose boxes may overlap the probe while their shapes do
// not. Returning true keeps the query going.
class Gather : public b2QueryCallback {
 public:
  explicit Gather(std::vector<b2Fixture*>& out) : m_out(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    m_out.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& m_out;
};

// Projects p onto the line through a and b, then clamps to the segment. For a (0,0), b (4,0) and p
// (6,3), t is 24/16, clamped to 1, so the distance is taken to b, about 3.6. An edge of no length
// measures to a.
float SegmentDistance(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
  const b2Vec2 ab = b - a;
  const float lengthSquared = b2Dot(ab, ab);
  const float t = lengthSquared > 0.0f ? std::clamp(b2Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return b2Distance(p, a + t * ab);
}

// Metres from `point` to the fixture's surface; negative inside. Orders probe hits.
float SignedDistance(const b2Fixture& fixture, b2Vec2 point) {
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  if (fixture.GetType() == b2Shape::e_circle) {
    const auto& circle = *static_cast<const b2CircleShape*>(fixture.GetShape());
    return b2Distance(point, b2Mul(xf, circle.m_p)) - circle.m_radius;
  }
  const auto& polygon = *static_cast<const b2PolygonShape*>(fixture.GetShape());
  // Vertices and normals are stored in the body's frame, so the point moves there instead of
  // transforming each edge.
  const b2Vec2 local = b2MulT(xf, point);
  float deepest = -std::numeric_limits<float>::max();
  for (int i = 0; i < polygon.m_count; ++i)
    deepest = std::max(deepest, b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]));
  // Inside, each edge gives a negative distance and the largest belongs to the closest edge: 1
  // from one side and 3 from another gives -1, before the skin radius comes off.
  if (deepest <= 0.0f) return deepest - polygon.m_radius;
  // Outside a convex polygon the nearest point lies on one of its edges.
  float nearest = std::numeric_limits<float>::max();
  for (int i = 0; i < polygon.m_count; ++i) {
    const b2Vec2& a = polygon.m_vertices[i];
    const b2Vec2& b = polygon.m_vertices[(i + 1) % polygon.m_count];
    nearest = std::min(nearest, SegmentDistance(local, a, b));
  }
  return nearest - polygon.m_radius;
}

std::uint64_t SequenceOf(const BodyRecord& record, const b2Fixture* fixture) {
  for (const FixtureSlot& slot : record.fixtures)
    if (slot.fixture == fixture) return slot.sequence;
  return 0;
}

}  // namespace

// Fills state.hits with the matching colliders, nearest surface first, and returns their number. A
// box query finds candidates, then the layer mask and an exact shape test thin them out. The hits
// last until the next probe, so callers copy what they need at once.
std::size_t PhysicsWorld::Collect(Vec2 center, float radius, LayerMask mask, bool point) {
  physics_internal::WorldState& state = *m_state;
  state.hits.clear();
  // The hits are already cleared here, so a rejected probe cannot show the results of an earlier
  // one.
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) || mask == 0) return 0;
  // Game code may have moved nodes since the last sync; without this the probe would test old
  // poses.
  if (state.stale) SyncTransforms();

  const b2Vec2 c = physics_internal::ToMetres(center);
  b2CircleShape probe;
  probe.m_radius = std::max(radius, 0.0f) * physics_internal::kMetresPerUnit;
  const b2Transform probeXf(c, b2Rot(0.0f));
  b2AABB box;
  box.lowerBound = c - b2Vec2(probe.m_radius, probe.m_radius);
  box.upperBound = c + b2Vec2(probe.m_radius, probe.m_radius);

  state.candidates.clear();
  Gather gather(state.candidates);
  state.world.QueryAABB(&gather, box);
  for (b2Fixture* fixture : state.candidates) {
    const BodyRecord& record = *physics_internal::RecordOf(*fixture);
    // Reads the node's own layer, so a change counts even before SyncTransforms copies it to the
    // record.
    if ((mask & LayerBit(record.node->Layer())) == 0) continue;
    const bool hit =
        point ? fixture->TestPoint(c)
              : b2TestOverlap(&probe, 0, fixture->GetShape(), 0, probeXf, fixture->GetBody()->GetTransform());
    if (!hit) continue;
    state.hits.push_back(
        {physics_internal::ColliderOf(*fixture), SignedDistance(*fixture, c), SequenceOf(record, fixture)});
  }
  std::sort(state.hits.begin(), state.hits.end(), [](const ProbeHit& a, const ProbeHit& b) {
    // Distances run from the probe's centre, so -5 (deep inside) comes before -1 and 2. Equal
    // distances fall back to the order the fixtures were added, which keeps the result independent
    // of Box2D's query order.
    return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
  });
  return state.hits.size();
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  return Collect(center, radius, mask, false) ? m_state->hits.front().collider : nullptr;
}

std::size_t PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                           std::vector<Collider*>& out) {
  out.clear();
  // The returned count can be ignored: hits is empty when the probe was rejected.
  Collect(center, radius, mask, false);
  for (const ProbeHit& hit : m_state->hits) out.push_back(hit.collider);
  return out.size();
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
  return Collect(point, 0.0f, mask, true) ? m_state->hits.front().collider : nullptr;
}

}  // namespace eng
