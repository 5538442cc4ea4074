#include "engine/tween/node_tweens.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.hpp"

namespace eng {
namespace {

TweenHandle Vec2Tween(Node& node, Vec2 (Node::*get)() const, void (Node::*set)(Vec2), Vec2 end,
                      float duration) {
  Node* n = &node;
  return TweenTo<Vec2>(
      n, [n, get] { return (n->*get)(); }, [n, set](Vec2 v) { (n->*set)(v); }, end, duration);
}

TweenHandle AxisTween(Node& node, Vec2 (Node::*get)() const, void (Node::*set)(Vec2), bool y, float end,
                      float duration) {
  Node* n = &node;
  return TweenTo<float>(
      n, [n, get, y] { return y ? (n->*get)().y : (n->*get)().x; },
      [n, get, set, y](float v) {
        Vec2 p = (n->*get)();
        (y ? p.y : p.x) = v;
        (n->*set)(p);
      },
      end, duration);
}

class JumpDriver : public TweenDriver {
 public:
  JumpDriver(Node* node, bool local, Vec2 end, float power, int jumps)
      : m_node(node), m_local(local), m_end(end), m_power(power), m_jumps(std::max(1, jumps)) {}
  float Capture(bool relative) override {
    m_start = m_local ? m_node->LocalPosition() : m_node->Position();
    if (relative) m_end += m_start;
    return Vec2::Distance(m_start, m_end);
  }
  void Apply(float progress, int increment) override {
    const Vec2 change = m_end - m_start;
    Vec2 p = progress == 1.0f && increment == 0 ? m_end : m_start + change * (progress + increment);
    // One parabola per jump over the eased progress: 4f(1 - f) peaks at 1 halfway through.
    const float along = progress * m_jumps;
    const float f = along - std::floor(along);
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

// Offsets a Vec2 property of a node along a path fixed when the tween is made; the path starts
// and ends at zero, so the property ends where it started.
class OffsetDriver : public TweenDriver {
 public:
  OffsetDriver(Node* node, bool scale, std::vector<Vec2> path)
      : m_node(node), m_scale(scale), m_path(std::move(path)) {}
  float Capture(bool) override {
    m_base = m_scale ? m_node->LocalScale() : m_node->LocalPosition();
    return 0.0f;
  }
  void Apply(float progress, int) override {
    const float t = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(m_path.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(t), m_path.size() - 2);
    const Vec2 offset = Vec2::Lerp(m_path[i], m_path[i + 1], t - static_cast<float>(i));
    if (m_scale) {
      m_node->SetLocalScale(m_base + offset);
    } else {
      m_node->SetLocalPosition(m_base + offset);
    }
  }

 private:
  Node* m_node;
  bool m_scale;
  std::vector<Vec2> m_path;
  Vec2 m_base;
};

std::vector<Vec2> ShakePath(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  const int shakes = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  Random& random = Random::Shared();
  std::vector<Vec2> path;
  path.reserve(static_cast<std::size_t>(shakes) + 2);
  path.push_back({});
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < shakes; ++i) {
    if (i > 0) angle += 180.0f + random.Range(-randomness, randomness);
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
    const float sign = i % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    path.push_back(punch * (size * sign));
  }
  path.push_back({});
  return path;
}

TweenHandle OffsetTween(Node& node, bool scale, std::vector<Vec2> path, float duration) {
  return Tweens()
      .Add(&node, std::make_unique<OffsetDriver>(&node, scale, std::move(path)), duration)
      .SetEase(Ease::Linear);
}

class NothingDriver : public TweenDriver {
 public:
  float Capture(bool) override { return 0.0f; }
  void Apply(float, int) override {}
};

}  // namespace

TweenHandle MoveTo(Node& node, Vec2 world, float duration) {
  return Vec2Tween(node, &Node::Position, &Node::SetPosition, world, duration);
}
TweenHandle MoveXTo(Node& node, float worldX, float duration) {
  return AxisTween(node, &Node::Position, &Node::SetPosition, false, worldX, duration);
}
TweenHandle MoveYTo(Node& node, float worldY, float duration) {
  return AxisTween(node, &Node::Position, &Node::SetPosition, true, worldY, duration);
}
TweenHandle LocalMoveTo(Node& node, Vec2 local, float duration) {
  return Vec2Tween(node, &Node::LocalPosition, &Node::SetLocalPosition, local, duration);
}
TweenHandle LocalMoveXTo(Node& node, float localX, float duration) {
  return AxisTween(node, &Node::LocalPosition, &Node::SetLocalPosition, false, localX, duration);
}
TweenHandle LocalMoveYTo(Node& node, float localY, float duration) {
  return AxisTween(node, &Node::LocalPosition, &Node::SetLocalPosition, true, localY, duration);
}

TweenHandle ScaleTo(Node& node, Vec2 localScale, float duration) {
  Node* n = &node;
  return TweenTo<Vec2>(
      n, [n] { return n->LocalScale(); }, [n](Vec2 s) { n->SetLocalScale(s); }, localScale, duration);
}
TweenHandle ScaleTo(Node& node, float localScale, float duration) {
  return ScaleTo(node, Vec2{localScale, localScale}, duration);
}

TweenHandle RotateTo(Node& node, float worldDegrees, float duration) {
  Node* n = &node;
  return TweenTo<float>(
      n, [n] { return n->Rotation(); }, [n](float d) { n->SetRotation(d); }, worldDegrees, duration);
}
TweenHandle LocalRotateTo(Node& node, float localDegrees, float duration) {
  Node* n = &node;
  return TweenTo<float>(
      n, [n] { return n->LocalRotation(); }, [n](float d) { n->SetLocalRotation(d); }, localDegrees,
      duration);
}

TweenHandle JumpTo(Node& node, Vec2 world, float power, int jumps, float duration) {
  return Tweens().Add(&node, std::make_unique<JumpDriver>(&node, false, world, power, jumps), duration);
}
TweenHandle LocalJumpTo(Node& node, Vec2 local, float power, int jumps, float duration) {
  return Tweens().Add(&node, std::make_unique<JumpDriver>(&node, true, local, power, jumps), duration);
}

TweenHandle ShakeScale(Node& node, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut) {
  return OffsetTween(node, true, ShakePath(duration, strength, vibrato, randomness, fadeOut), duration);
}
TweenHandle ShakePosition(Node& node, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
  return OffsetTween(node, false, ShakePath(duration, strength, vibrato, randomness, fadeOut), duration);
}

TweenHandle PunchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
  return OffsetTween(node, true, PunchPath(punch, vibrato, elasticity), duration);
}
TweenHandle PunchPosition(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
  return OffsetTween(node, false, PunchPath(punch, vibrato, elasticity), duration);
}

TweenHandle Delay(const Object* target, float seconds) {
  return Tweens().Add(target, std::make_unique<NothingDriver>(), seconds).SetEase(Ease::Linear);
}

}  // namespace eng
