// Obstacle bubbles: ice and brick with their crack stages, iron, the magic brick, the fragile
// soap-bubble shell and the colour ice's shell; the bits their reactions throw about (ice shards,
// brick chips, soap droplets, the iron's glint).
#include <array>
#include <cmath>
#include <string>

#include "art/kit.hpp"
#include "art/recipes.hpp"
#include "engine/core/random.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Circle;
using eng::Paint;

// Shading laid over a flat-patterned disc so it reads as a ball: light from the top left, a
// darker rim and a crisp outline.
void RoundOff(Canvas& canvas, Color rim, float gloss) {
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  // The light sits 0.46 r from the centre, so the shading is lopsided. The top left rim is only
  // 0.54 r away, about 0.34 of the gradient, and gets no darkening; the bottom right rim is 1.46 r
  // away, about 0.91, where the rim colour has risen to roughly 0.43 opacity. The two clear stops
  // let the hue change from white to `rim` unseen.
  canvas.Fill(Circle{c, r},
              Paint::Radial(c + Vec2(-0.3f * r, -0.35f * r), 1.6f * r,
                            {{0.0f, Hex(0xFFFFFF, 0.28f)},
                             {0.35f, Hex(0xFFFFFF, 0.0f)},
                             {0.7f, WithAlpha(rim, 0.0f)},
                             {1.0f, WithAlpha(rim, 0.6f)}}),
              {Blend::Atop});
  // A 2.4 wide stroke centred 1.2 inside the edge covers exactly r - 2.4 to r, so the outline
  // keeps its full width within the disc.
  canvas.Fill(eng::Ring{c, r - 1.2f, 2.4f}, Paint::Solid(WithAlpha(rim, 0.9f)), {Blend::Atop});
  DrawSphereHighlights(canvas, c, r, gloss);
}

// A crack cut into the surface: a dark groove with a lit lower lip.
void CutCrack(Canvas& canvas, const eng::Polyline& crack, Color groove, Color lip) {
  // The lip is a shifted, thinner copy of the same path, so it follows every kink. On a level
  // stretch of a 2.6 wide crack the groove reaches 1.3 below the line and the lip 1.2 + 0.78 =
  // 1.98, leaving about 0.7 pixels of light showing.
  eng::Polyline lower = crack;
  for (Vec2& p : lower.points) p += Vec2(0.8f, 1.2f);
  lower.width *= 0.6f;
  // The lip goes down first; the groove then covers all of it but the lower edge.
  canvas.Fill(lower, Paint::Solid(lip), {Blend::Atop});
  canvas.Fill(crack, Paint::Solid(groove), {Blend::Atop});
}

// Stage 0 draws nothing, stage 1 three short rays, and stage 2 six longer, wider ones with
// splinters. The caller's disc must already be drawn, because CutCrack paints Atop and leaves
// empty canvas empty.
void CrackStage(Canvas& canvas, int stage, Color groove, Color lip, unsigned seed) {
  if (stage <= 0) return;
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  const Vec2 impact = c + Vec2(0.28f * r, -0.18f * r);
  const int rays = stage == 1 ? 3 : 6;
  for (int i = 0; i < rays; ++i) {
    // Stage 1 gives headings 42, 162 and 282 degrees; stage 2 gives 59, 119 and so on to 359. The
    // later stage is therefore a fresh pattern round the same impact point, not the earlier cracks
    // made longer.
    const float heading = 25.0f + 360.0f * static_cast<float>(i) / static_cast<float>(rays) + stage * 17.0f;
    // The impact lies a third of r off centre, so the nearest rim is about 0.67 r away. Taken
    // straight, a stage 1 ray of 0.55 r ends inside the ball, while one of 0.85 r can run over the
    // edge, where Atop trims it.
    const float length = (stage == 1 ? 0.55f : 0.85f) * r;
    CutCrack(
        canvas,
        Crack(impact, heading, length, 4, seed + static_cast<unsigned>(i) * 7u, stage == 1 ? 2.6f : 3.2f),
        groove, lip);
  }
  if (stage >= 2) {
    // Splinters off the main cracks.
    for (int i = 0; i < 4; ++i) {
      // Splinters start 0.32 r from the impact at 40, 120, 200 and 280 degrees and head 50 degrees
      // off that direction, so they branch sideways instead of running outwards with the rays.
      // Their seeds begin at +91, clear of the rays' +0 to +35.
      const float a = (80.0f * i + 40.0f) * eng::kDegToRad;
      const Vec2 start = impact + Vec2(std::cos(a), std::sin(a)) * 0.32f * r;
      CutCrack(canvas,
               Crack(start, 80.0f * i + 90.0f, 0.3f * r, 3, seed + 91u + static_cast<unsigned>(i), 2.0f),
               groove, lip);
    }
  }
}

Picture Ice(int stage) {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  DrawSphereBody(canvas, c, r, {Hex(0xBDEBFA), Hex(0xFFFFFF), Hex(0x6FBCE0), Hex(0x2F7FAE), 1.3f});
  // The noise is painted over the whole canvas; Atop is what confines it to the ball.
  canvas.FillAll(Paint::Noise(10, 4, 17, {{0.3f, Hex(0xFFFFFF, 0.0f)}, {0.85f, Hex(0xFFFFFF, 0.55f)}}),
                 {Blend::Atop});
  // The crystal inside: a faceted hexagon with bright and shaded faces.
  const eng::Polygon hex = eng::RegularPolygon(c + Vec2(0, 0.04f * r), 6, 0.56f * r, -90.0f);
  // Six triangles fan out from the hexagon's centre, and the % 6 joins the last corner back to the
  // first. The three tones repeat after three faces, so opposite faces match.
  for (std::size_t i = 0; i < 6; ++i) {
    const Vec2 a = hex.points[i];
    const Vec2 b = hex.points[(i + 1) % 6];
    canvas.Fill(eng::Polygon{{c + Vec2(0, 0.04f * r), a, b}},
                Paint::Solid(i % 3 == 0   ? Hex(0xFFFFFF, 0.45f)
                             : i % 3 == 1 ? Hex(0x8FD3F0, 0.3f)
                                          : Hex(0xE6F8FF, 0.18f)),
                {Blend::Atop});
  }
  for (std::size_t i = 0; i < 6; ++i) {
    canvas.Fill(eng::Segment{hex.points[i], hex.points[(i + 1) % 6], 1.6f}, Paint::Solid(Hex(0xFFFFFF, 0.7f)),
                {Blend::Atop});
  }
  CrackStage(canvas, stage, Hex(0x2C6F9C, 0.85f), Hex(0xFFFFFF, 0.85f), 300u + static_cast<unsigned>(stage));
  // Each chip is a triangle with its inner corner well within the ball. The first has corners at
  // about 1.03 r, 1.07 r and 0.89 r, so it bites roughly a tenth of the radius out of the outline.
  if (stage >= 2) {
    // Chips knocked off the rim.
    canvas.Fill(eng::Polygon{{c + Vec2(0.62f * r, -0.82f * r), c + Vec2(0.95f * r, -0.5f * r),
                              c + Vec2(0.7f * r, -0.55f * r)}},
                Paint::Solid(Color::White()), {Blend::Erase});
    canvas.Fill(eng::Polygon{{c + Vec2(-0.9f * r, 0.42f * r), c + Vec2(-0.62f * r, 0.82f * r),
                              c + Vec2(-0.6f * r, 0.5f * r)}},
                Paint::Solid(Color::White()), {Blend::Erase});
  }
  // The gloss must follow the erasing: drawn Atop, it cannot fill the notches, and erasing later
  // would cut holes in it.
  DrawSphereHighlights(canvas, c, r, 1.2f);
  return Finish(canvas);
}

// Lays the wall as a mortar disc with separate bricks on top. The same seed gives the same wall,
// so Brick's stages, which all pass 11, show one set of bricks that only gets more damaged.
void BrickWall(Canvas& canvas, const std::array<Color, 3>& tones, Color mortar, unsigned seed) {
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  // This opaque disc sets the ball's shape; everything after it in the wall is Atop and trimmed to
  // it.
  canvas.Fill(Circle{c, r}, Paint::Solid(mortar));
  eng::Random random(seed);
  const float rowHeight = 0.4f * r;
  const float brickWidth = 0.78f * r;
  const float gap = 0.055f * r;
  // The half-row offset puts row 0 across the middle, from -0.2 r to 0.2 r, and the seven rows
  // reach 1.4 r both ways, more than enough to cover the disc.
  for (int row = -3; row <= 3; ++row) {
    const float y = c.y + (static_cast<float>(row) - 0.5f) * rowHeight;
    // Comparing with 0 matters for the rows above the middle: -3 % 2 is -1 in C++, so a test for 1
    // would leave those rows unshifted.
    const float shift = (row % 2 == 0) ? 0.0f : brickWidth * 0.5f;
    for (int col = -3; col <= 3; ++col) {
      const float x = c.x + static_cast<float>(col) * brickWidth - shift;
      // The index has to stay within 0 to 2, so this relies on the integer Range excluding its
      // upper end. A tone is drawn even for bricks that fall outside the disc, so changing the
      // loop bounds reshuffles the colours of the visible ones.
      const Color tone = tones[static_cast<std::size_t>(random.Range(0, 3))];
      // Half a gap is taken off each side, so neighbouring bricks leave one full gap of 0.055 r
      // where the mortar shows.
      const auto brick =
          eng::RoundRect::Box(x + gap * 0.5f, y + gap * 0.5f, brickWidth - gap, rowHeight - gap, 0.07f * r);
      canvas.Fill(
          brick,
          Paint::Linear({0, y}, {0, y + rowHeight}, {{0, Lighten(tone, 0.18f)}, {1, Shade(tone, 0.82f)}}),
          {Blend::Atop});
    }
  }
  canvas.FillAll(Paint::Noise(5, 3, seed + 5u, {{0.0f, Hex(0x000000, 0.14f)}, {1.0f, Hex(0xFFFFFF, 0.12f)}}),
                 {Blend::Atop});
}

Picture Brick(int stage) {
  Canvas canvas(kBubbleSize, kBubbleSize);
  BrickWall(canvas, {Hex(0xC8593A), Hex(0xB54A2F), Hex(0xD66E45)}, Hex(0xE9D3B0), 11u);
  // Cracks and chips come before RoundOff so that the ball's shading and outline pass over the
  // damage as well; since RoundOff paints Atop, the chipped corners stay empty.
  CrackStage(canvas, stage, Hex(0x3A160C, 0.9f), Hex(0xF4D9B8, 0.55f), 500u + static_cast<unsigned>(stage));
  if (stage >= 2) {
    const Vec2 c = BubbleCenter();
    const float r = BubbleRadius();
    canvas.Fill(eng::Polygon{{c + Vec2(0.3f * r, -0.97f * r), c + Vec2(0.72f * r, -0.72f * r),
                              c + Vec2(0.42f * r, -0.62f * r)}},
                Paint::Solid(Color::White()), {Blend::Erase});
    canvas.Fill(eng::Polygon{{c + Vec2(-0.98f * r, 0.1f * r), c + Vec2(-0.84f * r, 0.55f * r),
                              c + Vec2(-0.68f * r, 0.22f * r)}},
                Paint::Solid(Color::White()), {Blend::Erase});
  }
  RoundOff(canvas, Hex(0x4A1C0E), 0.45f);
  return Finish(canvas);
}

Picture Iron() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  DrawSphereBody(canvas, c, r, {Hex(0x98A4B4), Hex(0xF2F6FA), Hex(0x465264), Hex(0x1C232E), 1.0f});
  // Brushed metal: horizontal bands of light and shade.
  canvas.Fill(Circle{c, r},
              Paint::Linear(c + Vec2(0, -r), c + Vec2(0, r),
                            {{0.0f, Hex(0xFFFFFF, 0.25f)},
                             {0.3f, Hex(0xFFFFFF, 0.0f)},
                             {0.46f, Hex(0x1C232E, 0.25f)},
                             {0.52f, Hex(0xFFFFFF, 0.3f)},
                             {0.7f, Hex(0x1C232E, 0.1f)},
                             {1.0f, Hex(0x1C232E, 0.3f)}}),
              {Blend::Atop});
  canvas.FillAll(Paint::Noise(3, 2, 23, {{0.0f, Hex(0x000000, 0.08f)}, {1.0f, Hex(0xFFFFFF, 0.08f)}}),
                 {Blend::Atop});
  // A riveted band around the middle plate.
  canvas.Fill(eng::Ring{c, 0.66f * r, 0.09f * r}, Paint::Solid(Hex(0x2A323E, 0.55f)), {Blend::Atop});
  // The dark band covers 0.615 r to 0.705 r, and this thin line starts at about 0.708 r, so it
  // reads as a lit edge just outside the band.
  canvas.Fill(eng::Ring{c, 0.66f * r + 0.06f * r, 0.025f * r}, Paint::Solid(Hex(0xFFFFFF, 0.35f)),
              {Blend::Atop});
  // Rivets sit every 45 degrees, starting at 22.5. At 0.82 r, with shadows of radius 0.085 r, they
  // fit between the band's lit edge and the rim.
  for (int i = 0; i < 8; ++i) {
    const float a = (i * 45.0f + 22.5f) * eng::kDegToRad;
    const Vec2 p = c + Vec2(std::cos(a), std::sin(a)) * 0.82f * r;
    // The shadow is larger than the rivet and shifted down and right, so a soft crescent remains
    // once the rivet is drawn over it.
    canvas.Fill(Circle{p + Vec2(0.6f, 1.2f), 0.085f * r}, Paint::Solid(Hex(0x1C232E, 0.6f)),
                {Blend::Atop, 1, 2});
    canvas.Fill(
        Circle{p, 0.075f * r},
        Paint::Radial(p + Vec2(-0.03f * r, -0.03f * r), 0.1f * r, {{0, Hex(0xFFFFFF)}, {1, Hex(0x6A7686)}}),
        {Blend::Atop});
  }
  canvas.Fill(eng::RegularPolygon(c, 6, 0.36f * r, 0.0f),
              Paint::Linear(c + Vec2(-0.3f * r, -0.3f * r), c + Vec2(0.3f * r, 0.3f * r),
                            {{0, Hex(0xDDE4EC)}, {0.5f, Hex(0x8995A6)}, {1, Hex(0x4A5566)}}),
              {Blend::Atop});
  // This gradient runs the opposite way to the outer hexagon's, bright at the bottom right, so the
  // inner one looks sunk into the raised plate.
  canvas.Fill(eng::RegularPolygon(c, 6, 0.24f * r, 0.0f),
              Paint::Linear(c + Vec2(0.2f * r, 0.2f * r), c + Vec2(-0.2f * r, -0.2f * r),
                            {{0, Hex(0xC9D2DD)}, {1, Hex(0x5C687A)}}),
              {Blend::Atop});
  DrawSphereHighlights(canvas, c, r, 0.9f);
  return Finish(canvas);
}

Picture MagicBrick() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  BrickWall(canvas, {Hex(0x6A45B0), Hex(0x5A3A9E), Hex(0x7B55C4)}, Hex(0x2E1D55), 29u);
  // A glowing question mark: whatever colour hides inside shows when a ball lands beside it.
  Canvas glyph(kBubbleSize, kBubbleSize);
  const Vec2 q = c + Vec2(0, -0.12f * r);
  // The hook sweeps 260 degrees from the left over the top and ends at 440, which is 80 degrees,
  // almost straight below `q`. The stem starts 0.26 r below `q`, and the 0.15 r stroke hides the
  // small sideways step between them.
  glyph.Fill(eng::Arc{q, 0.26f * r, 180.0f, 440.0f, 0.15f * r}, Paint::Solid(Color::White()));
  glyph.Fill(eng::Segment{q + Vec2(0, 0.26f * r), q + Vec2(0, 0.42f * r), 0.15f * r},
             Paint::Solid(Color::White()));
  glyph.Fill(Circle{q + Vec2(0, 0.66f * r), 0.09f * r}, Paint::Solid(Color::White()));
  // The copy is taken while the glyph is still white, so glow and glyph each get their own tint.
  // The blurred glow is laid down first and the sharp glyph over it.
  Canvas glow = glyph;
  glow.Tint(Hex(0xFFD84A, 0.9f));
  glow.Blur(5);
  canvas.Draw(glow, {}, Blend::Atop);
  glyph.Tint(Hex(0xFFF6D0));
  canvas.Draw(glyph, {}, Blend::Atop);
  for (int i = 0; i < 5; ++i) {
    const float a = (i * 72.0f + 30.0f) * eng::kDegToRad;
    const Vec2 p = c + Vec2(std::cos(a), std::sin(a)) * 0.7f * r;
    canvas.Fill(eng::Star(p, 4, 0.09f * r, 0.03f * r), Paint::Solid(Hex(0xFFF0A0, 0.9f)), {Blend::Atop});
  }
  // Rounding off last shades the mark and the stars together with the wall, so they seem to lie on
  // the ball's surface.
  RoundOff(canvas, Hex(0x1A0E36), 0.5f);
  return Finish(canvas);
}

Picture Fragile() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  // The film is nearly clear in the middle, 0.06 opacity, and rises to 0.35 at the edge, so what
  // lies behind the picture shows through.
  canvas.Fill(
      Circle{c, r},
      Paint::Radial(
          c, r, {{0.0f, Hex(0xFFFFFF, 0.06f)}, {0.75f, Hex(0xDDEEFF, 0.12f)}, {1.0f, Hex(0xCFE6FF, 0.35f)}}));
  // The soap film's rainbow sheen, strongest at the edge.
  canvas.Fill(eng::Ring{c, 0.88f * r, 0.22f * r},
              Paint::Conic(c, -60.0f,
                           {{0.0f, Hex(0xFF8AD8)},
                            {0.2f, Hex(0xFFE07A)},
                            {0.4f, Hex(0x8CF5B0)},
                            {0.6f, Hex(0x7ACBFF)},
                            {0.8f, Hex(0xB58CFF)},
                            {1.0f, Hex(0xFF8AD8)}}),
              {Blend::Over, 0.5f, 0.16f * r});
  canvas.Fill(eng::Ring{c, r - 1.0f, 2.0f}, Paint::Solid(Hex(0xFFFFFF, 0.75f)));
  // Over is needed here: Atop is limited by the opacity beneath it, and on a film this thin the
  // highlights would almost vanish.
  DrawSphereHighlights(canvas, c, r, 1.1f, Blend::Over);
  // Angles 200 to 250 lie at the upper left, so this second, curved reflection agrees with the
  // light on the other balls.
  canvas.Fill(eng::Arc{c, 0.7f * r, 200.0f, 250.0f, 0.05f * r}, Paint::Solid(Hex(0xFFFFFF, 0.5f)),
              {Blend::Over, 1, 2});
  return Finish(canvas);
}

// The shell laid over a colour bubble: clear frost with a bright rim, thick at the edge so the
// colour shows through the middle.
Picture ColorIceShell() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  // Opacity climbs from 0.08 at the centre to 0.22 at 0.62 r and 0.9 at the rim.
  canvas.Fill(Circle{c, r}, Paint::Radial(c, r,
                                          {{0.0f, Hex(0xE8F8FF, 0.08f)},
                                           {0.62f, Hex(0xCFEFFF, 0.22f)},
                                           {0.9f, Hex(0xBDEBFA, 0.7f)},
                                           {1.0f, Hex(0xFFFFFF, 0.9f)}}));
  // Atop leaves the shell's opacity as it is, so the frost shows mainly near the rim and cannot
  // cloud the middle.
  canvas.FillAll(Paint::Noise(8, 3, 41, {{0.5f, Hex(0xFFFFFF, 0.0f)}, {1.0f, Hex(0xFFFFFF, 0.35f)}}),
                 {Blend::Atop});
  // Facets along the rim.
  const eng::Polygon outer = eng::RegularPolygon(c, 6, 0.93f * r, -90.0f);
  // The corners lie at 0.93 r but the middles of the sides at only about 0.81 r, where the shell
  // is thinner, so each facet line fades between its corners.
  for (std::size_t i = 0; i < 6; ++i)
    canvas.Fill(eng::Segment{outer.points[i], outer.points[(i + 1) % 6], 1.4f},
                Paint::Solid(Hex(0xFFFFFF, 0.55f)), {Blend::Atop});
  canvas.Fill(eng::Ring{c, r - 1.2f, 2.4f}, Paint::Solid(Hex(0x7FC6E8, 0.95f)), {Blend::Atop});
  DrawSphereHighlights(canvas, c, r, 1.3f, Blend::Over);
  return Finish(canvas);
}

// A splinter of ice, white so a burst can tint it.
Picture IceShard() {
  Canvas canvas(48, 48);
  canvas.Fill(
      eng::Polygon{{{24, 2}, {34, 22}, {26, 46}, {14, 24}}},
      Paint::Linear({14, 2}, {34, 46}, {{0, Hex(0xFFFFFF)}, {0.5f, Hex(0xDDF4FF)}, {1, Hex(0x9FD6F2)}}));
  canvas.Fill(eng::Segment{{24, 4}, {25, 44}, 1.5f}, Paint::Solid(Hex(0xFFFFFF, 0.9f)), {Blend::Atop});
  return Finish(canvas);
}

// A chip of brick with a lit top face.
Picture BrickChip() {
  Canvas canvas(48, 48);
  canvas.Fill(
      eng::Polygon{{{6, 14}, {38, 8}, {44, 32}, {12, 40}}},
      Paint::Linear({6, 8}, {44, 40}, {{0, Hex(0xE07A50)}, {0.6f, Hex(0xB54A2F)}, {1, Hex(0x7A2E1A)}}));
  // The lit face shares the chip's upper edge and is 5 pixels deep, which gives the flat shape
  // some thickness.
  canvas.Fill(eng::Polygon{{{6, 14}, {38, 8}, {39, 13}, {8, 19}}}, Paint::Solid(Hex(0xF4D9B8, 0.7f)),
              {Blend::Atop});
  return Finish(canvas);
}

// A drop of soap film, clear with a rainbow edge.
Picture SoapDroplet() {
  Canvas canvas(48, 48);
  const Vec2 c{24, 24};
  canvas.Fill(Circle{c, 20}, Paint::Radial(c, 20, {{0, Hex(0xFFFFFF, 0.15f)}, {1, Hex(0xCFE6FF, 0.5f)}}));
  // The first and last stops are the same pink, so the colours close round the ring without a
  // seam. The stroke covers radius 16 to 20, ending level with the drop's edge.
  canvas.Fill(
      eng::Ring{c, 18, 4},
      Paint::Conic(
          c, 0.0f,
          {{0.0f, Hex(0xFF8AD8)}, {0.33f, Hex(0xFFE07A)}, {0.66f, Hex(0x7ACBFF)}, {1.0f, Hex(0xFF8AD8)}}),
      {Blend::Over, 0.7f});
  canvas.Fill(Circle{c + Vec2(-7, -7), 4}, Paint::Solid(Hex(0xFFFFFF, 0.9f)));
  return Finish(canvas);
}

// The glint that runs over the iron as it swallows: a long four-pointed star.
Picture MetalGlint() {
  Canvas canvas(96, 96);
  const Vec2 c{48, 48};
  // Points of 46 in a half-width of 48 leave 2 pixels spare, and the inner radius of 4 makes the
  // arms needle thin.
  canvas.Fill(eng::Star(c, 4, 46, 4, -90),
              Paint::Radial(c, 46, {{0, Hex(0xFFFFFF)}, {1, Hex(0xDDE4EC, 0.2f)}}));
  // Add brightens the star's core, and the fade to nothing at radius 14 keeps the disc from
  // showing an edge.
  canvas.Fill(Circle{c, 14}, Paint::Radial(c, 14, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFFFFF, 0)}}), {Blend::Add});
  return Finish(canvas);
}

}  // namespace

// The plain names are stage 0 and the crack names stages 1 and 2; those drawings take a stage,
// hence the lambdas. Note that "bubble/Bubble" is the soap bubble, and that the colour ice entry
// holds just the shell, without the coloured bubble under it.
void AddObstacleRecipes(std::vector<Recipe>& out) {
  out.push_back({"bubble/Ice", [] { return Ice(0); }});
  out.push_back({"bubble/Ice/crack1", [] { return Ice(1); }});
  out.push_back({"bubble/Ice/crack2", [] { return Ice(2); }});
  out.push_back({"bubble/Brick", [] { return Brick(0); }});
  out.push_back({"bubble/Brick/crack1", [] { return Brick(1); }});
  out.push_back({"bubble/Brick/crack2", [] { return Brick(2); }});
  out.push_back({"bubble/Iron", Iron});
  out.push_back({"bubble/MagicBrick", MagicBrick});
  out.push_back({"bubble/Bubble", Fragile});
  out.push_back({"bubble/ColorIce/shell", ColorIceShell});
  out.push_back({"fx/ice_shard", IceShard});
  out.push_back({"fx/brick_chip", BrickChip});
  out.push_back({"fx/soap_drop", SoapDroplet});
  out.push_back({"fx/glint", MetalGlint});
}

}  // namespace art
