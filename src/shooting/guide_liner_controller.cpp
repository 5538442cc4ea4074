#include "shooting/guide_liner_controller.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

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
// The fraction of the step from -> to at which a probe of `radius` starts to overlap
// `collider`, as the physics sees it. The step's start is clear of it, its end is not.
float TouchFraction(eng::PhysicsWorld& world, const eng::Collider& collider, eng::Vec2 from, eng::Vec2 to,
                    float radius, eng::LayerMask mask, std::vector<eng::Collider*>& scratch) {
  const auto overlaps = [&](eng::Vec2 p) {
    scratch.clear();
    world.OverlapCircleAll(p, radius, mask, scratch);
    return std::find(scratch.begin(), scratch.end(), &collider) != scratch.end();
  };
  float clear = 0.0f;
  float touching = 1.0f;
  for (int i = 0; i < 16; ++i) {
    const float mid = 0.5f * (clear + touching);
    if (overlaps(eng::Vec2::Lerp(from, to, mid)))
      touching = mid;
    else
      clear = mid;
  }
  return touching;
}

struct Touch {
  eng::Collider* collider = nullptr;
  eng::Vec2 point;
};

// What a ball moving from -> to touches first, and where: of everything the probe overlaps at
// the end of the step, the one met earliest on the way (two bubbles grazed in one step).
Touch FirstTouch(eng::PhysicsWorld& world, eng::Vec2 from, eng::Vec2 to, float radius, eng::LayerMask mask,
                 std::vector<eng::Collider*>& hits, std::vector<eng::Collider*>& scratch) {
  hits.clear();
  world.OverlapCircleAll(to, radius, mask, hits);
  Touch first;
  float earliest = 2.0f;
  for (eng::Collider* hit : hits) {
    const float t = TouchFraction(world, *hit, from, to, radius, mask, scratch);
    if (t < earliest) {
      earliest = t;
      first = {hit, eng::Vec2::Lerp(from, to, t)};
    }
  }
  return first;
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
    if (!world->OverlapCircle(p, radiusBall, layerMask)) continue;
    const Touch touch = FirstTouch(*world, previous, p, radiusBall, layerMask, m_hits, m_scratch);
    if (!touch.collider) continue;
    eng::Collider* hit = touch.collider;
    p = touch.point;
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
  // The dots crawl along the line. The offset is kept within one repeat of the texture, which
  // looks the same: a large offset loses the float precision the line's pieces need and leaves
  // slivers across it.
  if (!liner) return;
  float offset = liner->TextureOffset() + dotMoveSpeed;
  if (std::fabs(offset) >= 1.0f) offset = std::fmod(offset, 1.0f);
  liner->SetTextureOffset(offset);
}
