#pragma once
// What a tween animates. The TweenSystem owns the timeline (delay, loops, ease); a driver reads
// the start value when the tween starts and writes the value for an eased progress. It is only
// called while the tween's target is alive, so it may hold raw pointers into that target.
#include <functional>
#include <utility>

#include "engine/core/math.hpp"

namespace eng {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Reads the start value; with `relative` the end value given is an offset from it. Returns the
  // distance to cover, for speed-based tweens.
  virtual float Capture(bool relative) = 0;
  // Writes the value at `progress` (0 the start, 1 the end; eases may overshoot) of loop
  // `increment` of an incremental tween (0 otherwise).
  virtual void Apply(float progress, int increment) = 0;
};

// Arithmetic the generic value tween needs, for float, Vec2 and Color.
namespace tween_value {
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Scale(float a, float s) { return a * s; }
inline float Distance(float a, float b) { return std::fabs(b - a); }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec2 Scale(Vec2 a, float s) { return a * s; }
inline float Distance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
inline float Distance(Color a, Color b) {
  const Color d = Sub(b, a);
  return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}
}  // namespace tween_value

// Tweens any float, Vec2 or Color reached through a getter and a setter.
template <class T>
class ValueDriver : public TweenDriver {
 public:
  ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
      : m_get(std::move(getter)), m_set(std::move(setter)), m_end(end) {}

  float Capture(bool relative) override {
    m_start = m_get();
    if (relative) m_end = tween_value::Add(m_start, m_end);
    m_change = tween_value::Sub(m_end, m_start);
    return tween_value::Distance(m_start, m_end);
  }
  void Apply(float progress, int increment) override {
    // The exact end points, not start + change, which can miss them by a rounding step.
    if (increment == 0 && progress == 1.0f) {
      m_set(m_end);
    } else if (increment == 0 && progress == 0.0f) {
      m_set(m_start);
    } else {
      m_set(
          tween_value::Add(m_start, tween_value::Scale(m_change, progress + static_cast<float>(increment))));
    }
  }

 private:
  std::function<T()> m_get;
  std::function<void(T)> m_set;
  T m_end;
  T m_start{};
  T m_change{};
};

}  // namespace eng
