/*
 * Paints onto small canvases and checks the pixels that come out: shape coverage and edges,
 * blending, opacity, blur, shadows and copying. Painting steps apply in call order to what is
 * already there, so a blur or shadow comes after the fills it works on. Results are read either as
 * float colours straight from the canvas, compared within a tolerance, or as 8-bit pixels baked by
 * ToImage, where empty, full and copied pixels can be compared exactly. Pixel (x, y) has its
 * centre at (x + 0.5, y + 0.5).
 */
#include "engine/render/paint/canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace eng {
namespace {

std::uint8_t AlphaAt(const Image& image, int x, int y) { return image.At(x, y).a; }

// Paints a busy picture that touches every painter feature.
Image BusyPicture() {
  Canvas canvas(96, 80);
  // An opaque base over the whole canvas gives the Atop, Multiply and Erase fills below something
  // to act on.
  canvas.FillAll(
      Paint::Linear({0, 0}, {0, 80}, {{0, Color::RGBA8(30, 40, 90)}, {1, Color::RGBA8(90, 20, 60)}}));
  canvas.Fill(Circle{{40, 40}, 25.3f},
              Paint::Radial({32, 30}, 34, {{0, Color::White()}, {1, Color::RGBA8(200, 30, 40)}}));
  // The braces after the paint hold the blend mode, the opacity and the width of the edge fade,
  // here 4 pixels.
  canvas.Fill(Ellipse{{60, 30}, {20, 9}, 33}, Paint::Solid(Color::White().WithAlpha(0.6f)),
              {Blend::Atop, 1, 4});
  canvas.Fill(Star({70, 55}, 5, 18, 8),
              Paint::Conic({70, 55}, 0, {{0, Color::RGBA8(255, 220, 0)}, {1, Color::RGBA8(255, 80, 0)}}));
  canvas.Fill(Arc{{30, 60}, 12, 200, 340, 4}, Paint::Solid(Color::Black()), {Blend::Multiply, 0.7f, 1});
  canvas.Fill(Polyline{{{5, 5}, {20, 15}, {10, 30}}, 3}, Paint::Solid(Color::RGBA8(0, 255, 128)),
              {Blend::Add, 1, 1});
  canvas.Fill(RoundRect::Box(50, 65, 40, 12, 6),
              Paint::Noise(6, 3, 7, {{0, Color::Black()}, {1, Color::White()}}));
  // Cuts a transparent ring into the opaque picture, which gives the shadow, added behind it next,
  // a place to show through.
  canvas.Fill(Ring{{40, 40}, 10, 3}, Paint::Solid(Color::White()), {Blend::Erase, 1, 1});
  canvas.AddShadow({2, 3}, 2.5f, Color::Black().WithAlpha(0.5f));
  canvas.Blur(0.8f);
  return canvas.ToImage();
}

TEST(Canvas, SamePaintingGivesSameBytes) {
  const Image first = BusyPicture();
  const Image second = BusyPicture();
  ASSERT_EQ(first.Width(), 96);
  // Compares every byte, so a random or uninitialised value in any of the features used above
  // would show up here.
  EXPECT_EQ(first.Bytes(), second.Bytes());
}

// Each shape must cover its inside fully, leave a point well outside untouched, and fade across
// its edge rather than stepping from empty to full.
struct ShapeCase {
  std::string name;
  Shape shape;
  Vec2 inside;
  Vec2 outside;
  // Zero skips the edge check, as the segment and the arc do.
  int edgeRow;  // a row along which the edge is crossed
};

TEST(Canvas, ShapesCoverInsideNotOutsideWithSoftEdge) {
  // The sample points follow from the geometry. The rotated rectangle has half sizes 20.4 and 6.3
  // and is turned by 90 degrees, so 16 below its centre is inside and 16 to the right is outside.
  // The ring's outside point is its own hole. The arc sweeps from 0 to 180 through larger y, so
  // (32, 52) is on it, while (32, 12), on the same circle, is not.
  const ShapeCase cases[] = {
      {"circle", Circle{{32, 32}, 20.3f}, {32, 32}, {32 + 22, 32}, 32},
      {"ellipse", Ellipse{{32, 32}, {24.4f, 10}, 0}, {50, 32}, {32, 44}, 32},
      {"rotated rect", RoundRect{{32, 32}, {20.4f, 6.3f}, 3, 90}, {32, 48}, {48, 32}, 45},
      {"ring", Ring{{32, 32}, 18, 5}, {32 + 18, 32}, {32, 32}, 32},
      {"star", Star({32, 32}, 5, 24, 10), {32, 32}, {32 + 20, 32 + 20}, 32},
      {"segment", Segment{{10, 32.3f}, {54, 32.3f}, 6}, {32, 32}, {32, 40}, 0},
      {"arc", Arc{{32, 32}, 20, 0, 180, 4}, {32, 52}, {32, 12}, 0},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(64, 64);
    canvas.Fill(c.shape, Paint::Solid(Color::White()));
    const Image image = canvas.ToImage();
    EXPECT_EQ(AlphaAt(image, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), 255);
    EXPECT_EQ(AlphaAt(image, static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), 0);
    if (c.edgeRow > 0) {
      bool partial = false;
      for (int x = 0; x < 64; ++x) {
        const int a = AlphaAt(image, x, c.edgeRow);
        partial = partial || (a > 0 && a < 255);
      }
      EXPECT_TRUE(partial) << "no anti-aliased pixel on row " << c.edgeRow;
    }
  }
}

TEST(Canvas, CircleTouchesNothingBeyondItsRadius) {
  Canvas canvas(64, 64);
  const Vec2 c{30.5f, 33.2f};
  const float r = 17.6f;
  canvas.Fill(Circle{c, r}, Paint::Solid(Color::RGBA8(255, 0, 0)));
  const Image image = canvas.ToImage();
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float d = Vec2::Distance({x + 0.5f, y + 0.5f}, c);
      const int a = AlphaAt(image, x, y);
      // A pixel's corner is at most about 0.71 from its centre, so the margin of 0.75 leaves out
      // each pixel the outline can cross; the rest must be exactly empty or full.
      if (d > r + 0.75f) {
        ASSERT_EQ(a, 0) << x << "," << y;
      }
      if (d < r - 0.75f) {
        ASSERT_EQ(a, 255) << x << "," << y;
      }
    }
  }
  // The edge pixel straight right of the centre is split by the outline.
  const int edge = AlphaAt(image, static_cast<int>(c.x + r), static_cast<int>(c.y));
  // The outline ends at 30.5 + 17.6 = 48.1, so only about a tenth of pixel 48 is covered.
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
}

TEST(Canvas, SoftnessWidensTheEdge) {
  Canvas crisp(64, 8);
  Canvas soft(64, 8);
  // The other three edges lie well off the canvas, and even the 16 pixel fade does not bring them
  // into row 4; the right edge is the only one measured.
  const Shape bar = RoundRect::Box(-10, -10, 42, 30, 0);  // right edge at x = 32
  crisp.Fill(bar, Paint::Solid(Color::White()));
  soft.Fill(bar, Paint::Solid(Color::White()), {Blend::Over, 1, 16});
  auto partials = [](const Canvas& c) {
    int n = 0;
    for (int x = 0; x < 64; ++x) n += c.At(x, 4).a > 0.01f && c.At(x, 4).a < 0.99f;
    return n;
  };
  EXPECT_LE(partials(crisp), 2);
  EXPECT_GE(partials(soft), 12);
  // The fade is centred on the edge at 32, and this pixel's centre, 31.5, is almost on it, hence
  // about half.
  EXPECT_NEAR(soft.At(31, 4).a, 0.5f, 0.1f);
}

// One destination pixel, one source pixel, every blend mode against its formula.
TEST(Canvas, BlendModes) {
  const Color dst = Color{0.2f, 0.4f, 1.0f, 1.0f};
  const Color src = Color{1.0f, 0.5f, 0.0f, 0.5f};
  struct Case {
    Blend blend;
    Color destination;
    Color expected;
  };
  // Red, with source alpha 0.5: Over gives 1 * 0.5 + 0.2 * 0.5 = 0.6, and Add gives 0.2 + 0.5 =
  // 0.7. For Under the destination has alpha 0.5, so the source fills only 0.5 * 0.5 = 0.25 of the
  // pixel; the sum is divided by the total alpha of 0.75 to get back to straight colour. Erase
  // lowers alpha and leaves the colour alone.
  const Case cases[] = {
      {Blend::Over, dst, {0.6f, 0.45f, 0.5f, 1.0f}},
      {Blend::Under,
       dst.WithAlpha(0.5f),
       {(0.1f + 0.25f) / 0.75f, (0.2f + 0.125f) / 0.75f, 0.5f / 0.75f, 0.75f}},
      {Blend::Atop, dst, {0.6f, 0.45f, 0.5f, 1.0f}},
      {Blend::Atop, Color::Clear(), Color::Clear()},
      {Blend::Multiply, dst, {0.2f * 0.5f + 0.1f, 0.4f * 0.25f / 1.0f + 0.2f, 0.5f, 1.0f}},
      {Blend::Add, dst, {0.7f, 0.65f, 1.0f, 1.0f}},
      {Blend::Erase, dst, {0.2f, 0.4f, 1.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.blend));
    Canvas canvas(4, 4);
    canvas.FillAll(Paint::Solid(c.destination));
    canvas.FillAll(Paint::Solid(src), {c.blend, 1, 1});
    const Color got = canvas.At(1, 1);
    EXPECT_NEAR(got.a, c.expected.a, 1e-4f);
    // A fully transparent pixel has no meaningful colour, so only its alpha is compared.
    if (c.expected.a > 0) {
      EXPECT_NEAR(got.r, c.expected.r, 1e-4f);
      EXPECT_NEAR(got.g, c.expected.g, 1e-4f);
      EXPECT_NEAR(got.b, c.expected.b, 1e-4f);
    }
  }
}

TEST(Canvas, OpacityScalesTheSource) {
  Canvas canvas(4, 4);
  canvas.FillAll(Paint::Solid(Color::White()), {Blend::Over, 0.25f, 1});
  EXPECT_NEAR(canvas.At(2, 2).a, 0.25f, 1e-5f);
  // Straight alpha in the baked image: the colour stays white, only alpha drops.
  const Rgba8 px = canvas.ToImage().At(2, 2);
  // 0.25 * 255 = 63.75, which rounds to 64.
  EXPECT_EQ(px, (Rgba8{255, 255, 255, 64}));
}

TEST(Canvas, BlurSpreadsButKeepsTheAmountOfPaint) {
  Canvas canvas(64, 64);
  canvas.Fill(RoundRect::Box(28, 28, 8, 8, 0), Paint::Solid(Color::White()));
  auto total = [](const Canvas& c) {
    // Summed alpha stands for the amount of paint; the 8 x 8 square starts at 64.
    float sum = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) sum += c.At(x, y).a;
    return sum;
  };
  const float before = total(canvas);
  canvas.Blur(3);
  // The square is 28 pixels from every border, far enough for a blur of 3 to lose next to nothing
  // over the edge.
  EXPECT_NEAR(total(canvas), before, before * 0.01f);
  EXPECT_LT(canvas.At(32, 32).a, 0.9f);
  EXPECT_GT(canvas.At(32, 41).a, 0.0f);
  // The square's middle is y = 32, and these rows have their centres at 20.5 and 43.5, both 11.5
  // away.
  EXPECT_NEAR(canvas.At(32, 20).a, canvas.At(32, 43).a, 0.02f);  // symmetric about the square
}

TEST(Canvas, ShadowGoesBehindAndIsOffset) {
  Canvas canvas(64, 64);
  canvas.Fill(Circle{{32, 32}, 12}, Paint::Solid(Color::RGBA8(255, 0, 0)));
  // Has to follow the fill, since the shadow is cast by what is already painted. The circle spans
  // y 20 to 44 and its shadow 28 to 52, so row 50 sees only shadow and row 17 neither.
  canvas.AddShadow({0, 8}, 2, Color::Black());
  const Color center = canvas.At(32, 32);
  EXPECT_NEAR(center.r, 1.0f, 1e-3f);    // the picture stays in front
  EXPECT_GT(canvas.At(32, 50).a, 0.5f);  // below: only the shadow reaches
  EXPECT_LT(canvas.At(32, 50).r, 0.05f);
  EXPECT_LT(canvas.At(32, 17).a, 0.05f);  // above: the shadow moved away
}

TEST(Canvas, DrawAndDrawImageCopyOneToOne) {
  Canvas source(8, 8);
  // The translucent colour and soft rim make the copies carry partial alpha, not just empty and
  // full pixels.
  source.Fill(Circle{{4, 4}, 3.3f}, Paint::Solid(Color::RGBA8(10, 200, 30, 200)));
  const Image picture = source.ToImage();

  Canvas viaCanvas(12, 12);
  viaCanvas.Draw(source, {2, 3});
  Canvas viaImage(12, 12);
  // The target size equals the picture's 8 x 8, so nothing is resampled and each pixel must come
  // through exactly.
  viaImage.DrawImage(picture, 2, 3, 8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(viaCanvas.ToImage().At(x + 2, y + 3), picture.At(x, y));
      ASSERT_EQ(viaImage.ToImage().At(x + 2, y + 3), picture.At(x, y));
    }
  }
  // The copy begins at (2, 3), so this pixel lies outside it and must stay empty.
  EXPECT_EQ(viaImage.ToImage().At(1, 1).a, 0);
}

}  // namespace
}  // namespace eng
