/*
 * Builds tweens that move, rotate or scale a node, and plain delays. The factory functions wrap a
 * driver and hand it to the target's tween set, which returns the handle. A node driver's Capture
 * reads the starting state and must run before Apply, which turns progress into a transform value.
 * Shakes and punches are worked out beforehand as a list of scale offsets that one shared driver
 * plays back.
 */
#include "engine/tween/node_tweens.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.hpp"

namespace eng {
namespace {

// Tweens one transform property of a node, or one axis of it, without going through
// std::function: node tweens are the bulk of what runs every step.
class NodeDriver : public TweenDriver {
 public:
  enum class Property { Position, LocalPosition, LocalScale, Rotation, LocalRotation };
  // axis: -1 both components, 0 x only, 1 y only (rotations use x).
  NodeDriver(Node* node, Property property, int axis, Vec2 end)
      : m_node(node), m_property(property), m_axis(axis), m_end(end) {}

  // Returns the distance to travel. A relative end is made absolute in place, so a second relative
  // Capture would add the start again.
  float Capture(bool relative) override {
    m_start = Read();
    if (relative) m_end += m_start;
    if (m_axis >= 0) {
      // The other component follows whatever else moves it.
      const float from = Component(m_start);
      const float to = Component(m_end);
      // Both components get the animated axis, so Apply can take value.x for either one. Moving y
      // by 5 from {3, 2} gives start {2, 2} and end {7, 7}.
      m_start = {from, from};
      m_end = {to, to};
    }
    // One axis is measured alone, because Distance over the doubled components would give 7.07 for
    // a move of 5.
    return m_axis >= 0 ? std::fabs(m_end.x - m_start.x) : Vec2::Distance(m_start, m_end);
  }
  void Apply(float progress, int increment) override {
    // The plain end is returned exactly, free of rounding. Otherwise increment adds whole spans:
    // from 2 to 7, progress 0.5 with increment 1 gives 9.5. Progress is not clamped, so back and
    // elastic curves can pass the end.
    const Vec2 value = progress == 1.0f && increment == 0
                           ? m_end
                           : m_start + (m_end - m_start) * (progress + static_cast<float>(increment));
    if (m_axis < 0) {
      Write(value);
      return;
    }
    // Reads the node afresh so that an x tween and a y tween can run together without undoing each
    // other.
    Vec2 now = Read();
    (m_axis == 0 ? now.x : now.y) = value.x;
    Write(now);
  }

 private:
  float Component(Vec2 v) const { return m_axis == 1 ? v.y : v.x; }
  Vec2 Read() const {
    switch (m_property) {
      case Property::Position:
        return m_node->Position();
      case Property::LocalPosition:
        return m_node->LocalPosition();
      case Property::LocalScale:
        return m_node->LocalScale();
      case Property::Rotation:
        return {m_node->Rotation(), 0.0f};
      case Property::LocalRotation:
        return {m_node->LocalRotation(), 0.0f};
    }
    return {};
  }
  void Write(Vec2 v) const {
    switch (m_property) {
      case Property::Position:
        m_node->SetPosition(v);
        break;
      case Property::LocalPosition:
        m_node->SetLocalPosition(v);
        break;
      case Property::LocalScale:
        m_node->SetLocalScale(v);
        break;
      case Property::Rotation:
        m_node->SetRotation(v.x);
        break;
      case Property::LocalRotation:
        m_node->SetLocalRotation(v.x);
        break;
    }
  }

  // Not owned: the node must still exist whenever Capture or Apply runs.
  Node* m_node;
  Property m_property;
  int m_axis;
  Vec2 m_end;
  Vec2 m_start;
};

TweenHandle NodeTween(Node& node, NodeDriver::Property property, int axis, Vec2 end, float duration) {
  return TweensOf(&node).Add(&node, std::make_unique<NodeDriver>(&node, property, axis, end), duration);
}

using P = NodeDriver::Property;

// Moves a node in a straight line and adds hops to its y. A jump count below 1 is raised to 1, as
// zero would flatten the hop.
class JumpDriver : public TweenDriver {
 public:
  JumpDriver(Node* node, bool local, Vec2 end, float power, int jumps)
      : m_node(node), m_local(local), m_end(end), m_power(power), m_jumps(std::max(1, jumps)) {}
  float Capture(bool relative) override {
    m_start = m_local ? m_node->LocalPosition() : m_node->Position();
    if (relative) m_end += m_start;
    // The straight distance; the height of the hops does not count.
    return Vec2::Distance(m_start, m_end);
  }
  void Apply(float progress, int increment) override {
    const Vec2 change = m_end - m_start;
    Vec2 p = progress == 1.0f && increment == 0 ? m_end : m_start + change * (progress + increment);
    // One parabola per jump over the eased progress: 4f(1 - f) peaks at 1 halfway through.
    const float along = progress * m_jumps;
    // The position within the current jump. With 2 jumps, progress 0.25 gives f = 0.5 and the full
    // m_power, and progress 0.5 gives f = 0, back on the line.
    const float f = along - std::floor(along);
    // Outside the open range no hop is added, so an overshooting ease slides along the line past
    // either end.
    if (progress > 0.0f && progress < 1.0f) p.y += m_power * 4.0f * f * (1.0f - f);
    if (m_local) {
      m_node->SetLocalPosition(p);
    } else {
      m_node->SetPosition(p);
    }
  }

 private:
  Node* m_node;
  bool m_local;
  Vec2 m_end;
  float m_power;
  int m_jumps;
  Vec2 m_start;
};

// Offsets a node's local scale along a path fixed when the tween is made; the path starts and
// ends at zero, so the scale ends where it started.
class ScaleOffsetDriver : public TweenDriver {
 public:
  // The path needs at least two points, or the unsigned size() - 2 in Apply would wrap. ShakePath
  // yields at least four and PunchPath at least three.
  ScaleOffsetDriver(Node* node, std::vector<Vec2> path) : m_node(node), m_path(std::move(path)) {}
  float Capture(bool) override {
    // The base is read here rather than when the tween is made, so the offsets build on the scale
    // the node has at that moment.
    m_base = m_node->LocalScale();
    return 0.0f;
  }
  void Apply(float progress, int) override {
    const float t = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(m_path.size() - 1);
    // With 5 points, progress 0.6 gives t = 2.4: segment 2, 0.4 of the way along. At progress 1
    // the cap picks segment 3 and its far end, keeping i + 1 inside the path.
    const auto i = std::min(static_cast<std::size_t>(t), m_path.size() - 2);
    const Vec2 offset = Vec2::Lerp(m_path[i], m_path[i + 1], t - static_cast<float>(i));
    m_node->SetLocalScale(m_base + offset);
  }

 private:
  Node* m_node;
  std::vector<Vec2> m_path;
  Vec2 m_base;
};

std::vector<Vec2> ShakePath(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  // vibrato counts shakes per second: 10 over 0.5 seconds makes 5, and short tweens still get 2.
  const int shakes = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  Random& random = Random::Shared();
  std::vector<Vec2> path;
  path.reserve(static_cast<std::size_t>(shakes) + 2);
  path.push_back({});
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < shakes; ++i) {
    // Turning about half a circle each time throws successive offsets to opposite sides; with
    // randomness 0 they stay on one line.
    if (i > 0) angle += 180.0f + random.Range(-randomness, randomness);
    // When fading, 5 shakes have sizes 1, 0.8, 0.6, 0.4 and 0.2 times strength.
    const float size =
        fadeOut ? strength * static_cast<float>(shakes - i) / static_cast<float>(shakes) : strength;
    path.push_back(Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * size);
  }
  path.push_back({});
  return path;
}

std::vector<Vec2> PunchPath(Vec2 punch, int vibrato, float elasticity) {
  // A swing out, then `vibrato` ever smaller swings each way, then rest.
  const int swings = std::max(1, vibrato);
  std::vector<Vec2> path;
  path.push_back({});
  for (int i = 0; i < swings; ++i) {
    const float size = static_cast<float>(swings - i) / static_cast<float>(swings);
    // Odd swings go backwards, scaled by elasticity. With 4 swings and elasticity 0.5 the offsets
    // are 1, -0.375, 0.5 and -0.125 times punch; elasticity 0 returns to rest between outward
    // swings.
    const float sign = i % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    path.push_back(punch * (size * sign));
  }
  path.push_back({});
  return path;
}

TweenHandle ScaleOffsetTween(Node& node, std::vector<Vec2> path, float duration) {
  // Linear, because the path already holds the decay and its points are evenly spaced in time.
  return TweensOf(&node)
      .Add(&node, std::make_unique<ScaleOffsetDriver>(&node, std::move(path)), duration)
      .SetEase(Ease::Linear);
}

// Changes no object, so a tween using it merely takes up time; this is what Delay runs on.
class NothingDriver : public TweenDriver {
 public:
  float Capture(bool) override { return 0.0f; }
  void Apply(float, int) override {}
};

}  // namespace

TweenHandle MoveTo(Node& node, Vec2 world, float duration) {
  return NodeTween(node, P::Position, -1, world, duration);
}
TweenHandle MoveYTo(Node& node, float worldY, float duration) {
  // The 0 for x is a filler that Capture discards for axis 1.
  return NodeTween(node, P::Position, 1, {0.0f, worldY}, duration);
}
TweenHandle LocalMoveTo(Node& node, Vec2 local, float duration) {
  return NodeTween(node, P::LocalPosition, -1, local, duration);
}
TweenHandle LocalMoveXTo(Node& node, float localX, float duration) {
  return NodeTween(node, P::LocalPosition, 0, {localX, 0.0f}, duration);
}
TweenHandle LocalMoveYTo(Node& node, float localY, float duration) {
  return NodeTween(node, P::LocalPosition, 1, {0.0f, localY}, duration);
}

TweenHandle ScaleTo(Node& node, Vec2 localScale, float duration) {
  return NodeTween(node, P::LocalScale, -1, localScale, duration);
}
TweenHandle ScaleTo(Node& node, float localScale, float duration) {
  return ScaleTo(node, Vec2{localScale, localScale}, duration);
}

TweenHandle RotateTo(Node& node, float worldDegrees, float duration) {
  // Degrees are interpolated as plain numbers with no shortest-way choice: from a reading of 350,
  // a target of 10 turns back through 340 degrees.
  return NodeTween(node, P::Rotation, 0, {worldDegrees, 0.0f}, duration);
}
TweenHandle LocalRotateTo(Node& node, float localDegrees, float duration) {
  return NodeTween(node, P::LocalRotation, 0, {localDegrees, 0.0f}, duration);
}

TweenHandle JumpTo(Node& node, Vec2 world, float power, int jumps, float duration) {
  return TweensOf(&node).Add(&node, std::make_unique<JumpDriver>(&node, false, world, power, jumps),
                             duration);
}
TweenHandle LocalJumpTo(Node& node, Vec2 local, float power, int jumps, float duration) {
  return TweensOf(&node).Add(&node, std::make_unique<JumpDriver>(&node, true, local, power, jumps), duration);
}

TweenHandle ShakeScale(Node& node, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut) {
  // The random path is drawn at this call, so replaying the same tween repeats the same shake.
  return ScaleOffsetTween(node, ShakePath(duration, strength, vibrato, randomness, fadeOut), duration);
}

TweenHandle PunchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
  return ScaleOffsetTween(node, PunchPath(punch, vibrato, elasticity), duration);
}

TweenHandle Delay(const Object* target, float seconds) {
  return TweensOf(target).Add(target, std::make_unique<NothingDriver>(), seconds).SetEase(Ease::Linear);
}

}  // namespace eng
