#include "shooting/guide_liner_controller.hpp"

#include <algorithm>
#include <cmath>

#include "bubbles/bubble_layer.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/screen.hpp"
#include "player/constants.hpp"

namespace {
// Distance from `point` to the collider's surface, in world units (negative inside).
float SurfaceDistance(const eng::Collider& collider, eng::Vec2 point) {
  const eng::Node& node = collider.GetNode();
  const eng::ColliderShape shape = collider.Shape();
  const eng::Vec2 scale = node.LossyScale();
  const float size = std::max(std::fabs(scale.x), std::fabs(scale.y));
  if (shape.kind == eng::ColliderShape::Kind::Circle)
    return eng::Vec2::Distance(point, node.TransformPoint(shape.center)) - shape.radius * size;
  const eng::Vec2 local = node.InverseTransformPoint(point) - shape.center;
  const eng::Vec2 q{std::fabs(local.x) - shape.halfSize.x, std::fabs(local.y) - shape.halfSize.y};
  const eng::Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  const float inside = std::min(std::max(q.x, q.y), 0.0f);
  return (outside.Length() + inside) * size;
}

// The first point of the step from -> to at which a probe of `radius` touches the collider.
// The step's start is clear of it and its end overlaps it.
eng::Vec2 TouchPoint(const eng::Collider& collider, eng::Vec2 from, eng::Vec2 to, float radius) {
  float clear = 0.0f;
  float touching = 1.0f;
  for (int i = 0; i < 16; ++i) {
    const float mid = 0.5f * (clear + touching);
    if (SurfaceDistance(collider, eng::Vec2::Lerp(from, to, mid)) <= radius)
      touching = mid;
    else
      clear = mid;
  }
  return eng::Vec2::Lerp(from, to, touching);
}
}  // namespace

std::array<std::string, kBubbleColorCount> GuideLinerController::DefaultTextures() {
  std::array<std::string, kBubbleColorCount> names;
  for (int i = 0; i < kBubbleColorCount; ++i)
    names[static_cast<std::size_t>(i)] = "guide/" + std::string(BubbleColorName(static_cast<BubbleColor>(i)));
  return names;
}

void GuideLinerController::Awake() {
  if (!liner) liner = GetNode().GetComponent<eng::LineRenderer>();
}

void GuideLinerController::SetUp(float startOffset) {
  layerMask = BubbleLayer::ProbeMask();
  startPosOffset = startOffset;
  if (liner) liner->SetWidth(startWidth);
  // The probe is the flying ball itself, and the trace is long enough to reach the top border
  // from any aim or to meet its third wall.
  radiusBall = kTraceRadius;
  numStep = static_cast<int>(eng::Screen::kReferenceSize.y * 1.5f / radiusBall);
  eng::Log::Info("num step guideline " + std::to_string(numStep));
}

void GuideLinerController::SetMaterial(BubbleType type, BubbleColor color) {
  const int index = type == BubbleType::Color ? static_cast<int>(color) : 0;
  if (!liner || index < 0 || index >= kBubbleColorCount) return;
  liner->SetTexture(guideLineTextures[static_cast<std::size_t>(index)]);
  liner->SetTiling(1.0f / startWidth);
}

eng::Vec2 GuideLinerController::StartPoint(eng::Vec2 direction) const {
  const eng::Vec2 mouth = bulletBase ? bulletBase->Position() : GetNode().Position();
  return mouth + direction * startPosOffset;
}

void GuideLinerController::UpdateDirectionGuide(float angle) {
  // 1-3. The start point and the step along the aim.
  Angle = angle;
  const float radians = angle * eng::kDegToRad;
  const eng::Vec2 d{std::cos(radians), std::sin(radians)};
  const eng::Vec2 start = StartPoint(d);
  Trace trace;
  trace.points = m_trace.points;  // a third wall contact leaves the bends as they were
  trace.points[0] = start;
  eng::Vec2 v = d * radiusBall;
  eng::Vec2 p = start;
  bool ended = false;
  eng::PhysicsWorld* world = eng::Engine::Current().FindService<eng::PhysicsWorld>();
  // 4. Step, probe, bend at walls, stop at the first bubble.
  for (int i = 0; world && i < numStep && !ended; ++i) {
    const eng::Vec2 previous = p;
    p += v;
    eng::Collider* hit = world->OverlapCircle(p, radiusBall, layerMask);
    if (!hit) continue;
    p = TouchPoint(*hit, previous, p, radiusBall);
    const eng::Node& other = hit->GetNode();
    if (other.CompareTag(Constants::Tag::Border)) {
      ++trace.bounces;
      if (trace.bounces > kMaxBounces) {
        ended = true;
        break;
      }
      trace.points[static_cast<std::size_t>(trace.bounces)] = p;
      v.x = -v.x;
    }
    trace.touched = true;
    // The top border ends the flight as a bubble does, so it ends the line too.
    if (other.CompareTag(Constants::Tag::Bubble) || other.CompareTag(Constants::Tag::BorderTop)) {
      ended = true;
      trace.stop = hit;
      if (trace.bounces + 1 > kMaxBounces) break;
      trace.points[static_cast<std::size_t>(trace.bounces + 1)] = p;
      if (trace.bounces == 0) trace.points[2] = p;
    }
  }
  // 5. Out of steps: the line ends where the trace got to.
  if (!ended && trace.bounces + 1 <= kMaxBounces) {
    trace.points[static_cast<std::size_t>(trace.bounces + 1)] = p;
    if (trace.bounces == 0) trace.points[2] = p;
  }
  // 6. Nothing in the way at all: a straight line of full length.
  if (!trace.touched) {
    trace.points[1] = start + v * static_cast<float>(numStep - 1);
    trace.points[2] = trace.points[1] + v;
  }
  trace.end = p;
  m_trace = trace;
  if (liner) liner->SetPoints({trace.points.begin(), trace.points.end()});
}

void GuideLinerController::Update(float /*deltaTime*/) {
  // The dots crawl along the line.
  if (!liner) return;
  float offset = liner->TextureOffset() + dotMoveSpeed;
  if (std::fabs(offset) >= 1000.0f) offset = 0.0f;
  liner->SetTextureOffset(offset);
}
