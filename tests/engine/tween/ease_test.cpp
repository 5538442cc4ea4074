/*
 * Pins down the easing evaluator by sampling it directly, with no engine involved. One test sweeps
 * the listed curves for exact end points and small steps between samples, one compares single
 * points with values worked out by hand, and one tracks how far the back and elastic curves leave
 * the 0 to 1 range. Failure messages mostly print a curve as its enum number, so the enum's order
 * is needed to read them.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

// Kept by hand: a curve left out here is skipped by the sweep without any failure.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,  Ease::InOutQuart,  Ease::InSine,    Ease::OutSine,
    Ease::InOutSine,    Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,
    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuous) {
  for (Ease e : kAll) {
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
    // NaN equals nothing, itself included, so this fails if a NaN time leaks through to the
    // result.
    EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
    // No jumps: neighbouring samples stay close (elastic moves fastest, about 0.05 per 0.001).
    float previous = 0.0f;
    // The circular curves use much of the 0.06 limit too: OutCirc at 0.001 is sqrt(1 - 0.999^2),
    // about 0.045, up from 0 in a single sample.
    for (int i = 1; i <= 1000; ++i) {
      const float v = Evaluate(e, static_cast<float>(i) / 1000.0f);
      EXPECT_LT(std::fabs(v - previous), 0.06f) << static_cast<int>(e) << " at " << i;
      previous = v;
    }
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // An Out curve is its In curve turned round, 1 - In(1 - t): InElastic at 0.7 is 1 - 0.875 =
  // 0.125. For the circle, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, 0.5f - 0.5f * std::sqrt(0.5f)},
      {Ease::InExpo, 0.5f, 1.0f / 32.0f},
      {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      // back: s = 1.70158 gives the familiar 10% overshoot
      {Ease::InBack, 0.5f, 0.125f * (2.70158f - 2.0f * 1.70158f)},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::OutBounce, 2.0f / 2.75f, 1.0f},
      {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
      {Ease::InBounce, 1.0f - 1.5f / 2.75f, 0.25f},
      // elastic (period 0.3): through the resting value at 0.225, a trough of 2^-3 at 0.3
      {Ease::OutElastic, 0.225f, 1.0f},
      {Ease::OutElastic, 0.3f, 0.875f},
      {Ease::InElastic, 0.775f, 0.0f},
      {Ease::InElastic, 0.7f, 0.125f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, BackAndElasticOvershootBounceStaysInRange) {
  float outBackMax = 0.0f, inBackMin = 0.0f, inElasticMin = 0.0f, outElasticMax = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    outBackMax = std::max(outBackMax, Evaluate(Ease::OutBack, t));
    inBackMin = std::min(inBackMin, Evaluate(Ease::InBack, t));
    inElasticMin = std::min(inElasticMin, Evaluate(Ease::InElastic, t));
    outElasticMax = std::max(outElasticMax, Evaluate(Ease::OutElastic, t));
    for (Ease e : {Ease::OutBounce, Ease::InBounce, Ease::InOutBounce, Ease::InOutSine, Ease::OutQuad}) {
      EXPECT_GE(Evaluate(e, t), -1e-6f);
      EXPECT_LE(Evaluate(e, t), 1.0f + 1e-6f);
    }
  }
  // The extremes come from samples 0.001 apart, which can narrowly miss the true peak, hence the
  // wider tolerance.
  EXPECT_NEAR(outBackMax, 1.1f, 0.005f);
  EXPECT_NEAR(inBackMin, -0.1f, 0.005f);
  EXPECT_LT(inElasticMin, -0.05f);
  EXPECT_GT(outElasticMax, 1.05f);
  // A larger overshoot swings further.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, {3.0f, 1.0f, 0.3f}), Evaluate(Ease::OutBack, 0.7f));
}

}  // namespace
}  // namespace eng
