/*
 * Computes progress from normalised time with one closed formula per curve, keeping no state
 * between calls. Evaluate settles both ends first, so the formulas see t strictly between 0 and 1.
 * The in-out curves squeeze an in curve into the first half and its mirror image into the second,
 * meeting at 0.5.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

#include "engine/core/math.hpp"

namespace eng {
namespace {

// Four parabolas of equal curvature that meet at height 1. Since n = d * d, the first reaches 1 at
// t = 1/d; the later ones dip to 0.75, 0.9375 and 0.984375 at their middles.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The elastic wave around u = t - 1 (in) or u = t (out), with the phase that makes it start at 0.
float ElasticWave(float u, const EaseParams& p) {
  // An amplitude below 1 would push 1/a outside the range of asin and give NaN.
  const float a = std::max(1.0f, p.amplitude);
  const float period = p.period > 0.0f ? p.period : 0.3f;
  // Makes the wave exactly -1 at u = 0, which the elastic curves need to meet their ends. With a =
  // 1 and period 0.3 the shift is 0.075, a quarter wave.
  const float shift = period / (2.0f * kPi) * std::asin(1.0f / a);
  return a * std::sin((u - shift) * 2.0f * kPi / period);
}

}  // namespace

float Evaluate(Ease ease, float t, const EaseParams& p) {
  if (!(t > 0.0f)) return 0.0f;  // NaN lands here too
  // Exact ends matter for the exponential curves: the InExpo formula gives 2^-10, about 0.001, at
  // t = 0, and OutExpo falls short of 1 by as much.
  if (t >= 1.0f) return 1.0f;
  const float s = p.overshoot;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      const float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      const float u = 1.0f - t;
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::InExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      const float u = 2.0f * t;
      const float v = 2.0f - u;
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - u * u)) : 0.5f * (1.0f + std::sqrt(1.0f - v * v));
    }
    case Ease::InBack:
      // Negative while t < s / (s + 1), about 0.63 with the default overshoot.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    case Ease::InOutBack: {
      // Halving the curve's height would halve its swing too; the larger factor keeps the default
      // dip at about 0.1.
      const float k = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((k + 1.0f) * u - k);
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InElastic:
      return -std::exp2(10.0f * (t - 1.0f)) * ElasticWave(t - 1.0f, p);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * ElasticWave(t, p) + 1.0f;
    case Ease::InOutElastic: {
      EaseParams wide = p;
      // The fallback is applied before widening, so a zero period becomes 0.45 here rather than
      // 0.3 in ElasticWave.
      wide.period = (p.period > 0.0f ? p.period : 0.3f) * 1.5f;
      const float u = 2.0f * t - 1.0f;
      if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * ElasticWave(u, wide);
      return 0.5f * std::exp2(-10.0f * u) * ElasticWave(u, wide) + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                      : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
  }
  // Reached only by a value outside the enum, which then acts as linear.
  return t;
}

}  // namespace eng
