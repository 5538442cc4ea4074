#pragma once
// Tweens of plain values and of a Node's transform, made on the TweenSystem of the engine that
// holds their target (see TweensOf) and bound to it (a node tween to its node): they die with it
// and KillTweens(target) stops them. The render and UI modules build colour, fade, size and fill tweens on
// TweenTo:
//
//   eng::TweenTo<eng::Color>(&sprite, [&s = sprite] { return s.GetColor(); },
//                            [&s = sprite](eng::Color c) { s.SetColor(c); }, eng::Color::White(), 0.1f);
//
// `duration` is in seconds (a speed in units per second after SetSpeedBased()).
#include <functional>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "engine/tween/tween_system.hpp"

namespace eng {

// A tween of any float, Vec2 or Color. `target` (may be null) is what the getter and setter touch.
template <class T>
TweenHandle TweenTo(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                    float duration) {
  return TweensOf(target).Add(
      target, std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration);
}

// --- position
TweenHandle MoveTo(Node& node, Vec2 world, float duration);
TweenHandle MoveYTo(Node& node, float worldY, float duration);
TweenHandle LocalMoveTo(Node& node, Vec2 local, float duration);
TweenHandle LocalMoveXTo(Node& node, float localX, float duration);
TweenHandle LocalMoveYTo(Node& node, float localY, float duration);

// --- scale and rotation (degrees about z; no wrapping, so 0 -> 720 turns twice)
TweenHandle ScaleTo(Node& node, Vec2 localScale, float duration);
TweenHandle ScaleTo(Node& node, float localScale, float duration);
TweenHandle RotateTo(Node& node, float worldDegrees, float duration);
TweenHandle LocalRotateTo(Node& node, float localDegrees, float duration);

// --- jumps: moves to the end point while hopping `jumps` times `power` units up (+y).
TweenHandle JumpTo(Node& node, Vec2 world, float power, int jumps, float duration);
TweenHandle LocalJumpTo(Node& node, Vec2 local, float power, int jumps, float duration);

// --- scale shakes: about vibrato x duration random offsets, each `strength` long at most, turning
// 180 +- randomness degrees from the one before, fading out when `fadeOut`; back to the start
// value at the end. Seeded from Random::Shared() when made, so a seeded run repeats exactly.
TweenHandle ShakeScale(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);

// --- scale punches: a swing by `punch` that oscillates `vibrato` times and settles back, its backswings
// scaled by `elasticity` (0..1).
TweenHandle PunchScale(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// A tween of nothing that completes after `seconds`: a timer with the tween callbacks.
TweenHandle Delay(const Object* target, float seconds);

}  // namespace eng
