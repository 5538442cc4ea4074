/*
 * Checks paint colours by sampling a Paint at single points, and the noise functions by sampling
 * them along a line. At returns premultiplied colour, so checks on red and blue mostly go through
 * Straight, which divides the alpha back out, while alpha is read directly. Expected values follow
 * from the stops and the geometry of the paint.
 */
#include "engine/render/paint/paint.hpp"

#include <gtest/gtest.h>

#include "engine/render/paint/noise.hpp"

namespace eng {
namespace {

// Zero alpha leaves no colour to recover, and testing for it first avoids a division by zero.
Color Straight(Premul p) { return p.a > 0 ? Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : Color::Clear(); }

TEST(Paint, LinearGradientHoldsItsEndsAndBlendsBetween) {
  const Paint paint =
      Paint::Linear({10, 0}, {30, 0}, {{0, Color::RGBA8(255, 0, 0)}, {1, Color::RGBA8(0, 0, 255)}});
  EXPECT_NEAR(Straight(paint.At({0, 5})).r, 1.0f, 1e-4f);
  EXPECT_NEAR(Straight(paint.At({40, 5})).b, 1.0f, 1e-4f);
  // Just the way along the axis counts: (20 - 10) / (30 - 10) is 0.5, and y = 99 changes nothing.
  const Color mid = Straight(paint.At({20, 99}));
  EXPECT_NEAR(mid.r, 0.5f, 0.01f);
  EXPECT_NEAR(mid.b, 0.5f, 0.01f);
}

TEST(Paint, StopsAreSortedAndFadesToClearKeepTheirColour) {
  const Paint paint = Paint::Radial({0, 0}, 10, {{1, Color::White().WithAlpha(0)}, {0, Color::White()}});
  EXPECT_NEAR(paint.At({0, 0}).a, 1.0f, 1e-4f);
  const Color half = Straight(paint.At({5, 0}));
  EXPECT_NEAR(half.a, 0.5f, 0.01f);
  EXPECT_NEAR(half.r, 1.0f, 1e-3f);  // premultiplied blending: no grey fringe on the way out
  EXPECT_NEAR(paint.At({0, 20}).a, 0.0f, 1e-4f);
}

TEST(Paint, RadialSquashMakesOvalRings) {
  const Paint paint =
      Paint::Radial({0, 0}, 10, {{0, Color::White()}, {1, Color::White().WithAlpha(0)}}, 2.0f);
  // A squash of 2 doubles vertical distance: (0, 4) counts as 8 of 10, the same ring as (8, 0).
  EXPECT_NEAR(paint.At({8, 0}).a, paint.At({0, 4}).a, 0.01f);
}

TEST(Paint, ConicRunsClockwiseFromItsStart) {
  const Paint paint = Paint::Conic({0, 0}, 0, {{0, Color::Black()}, {1, Color::White()}});
  // The small y puts the sample just past the start instead of on the seam where the last stop
  // meets the first.
  EXPECT_NEAR(Straight(paint.At({10, 0.001f})).r, 0.0f, 0.01f);
  EXPECT_NEAR(Straight(paint.At({0, 10})).r, 0.25f, 0.01f);  // +y is a quarter turn on screen
  EXPECT_NEAR(Straight(paint.At({-10, 0})).r, 0.5f, 0.01f);
}

TEST(Noise, IsRepeatableBoundedAndVaries) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 400; ++i) {
    const float x = i * 0.37f, y = i * 0.11f;
    const float v = FractalNoise(x, y, 4, 9);
    ASSERT_EQ(v, FractalNoise(x, y, 4, 9));
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GT(hi - lo, 0.3f);
  EXPECT_NE(ValueNoise(3.5f, 2.5f, 1), ValueNoise(3.5f, 2.5f, 2));
  // Continuous: neighbouring samples differ little.
  EXPECT_NEAR(ValueNoise(4.50f, 1.2f, 3), ValueNoise(4.51f, 1.2f, 3), 0.05f);
}

}  // namespace
}  // namespace eng
