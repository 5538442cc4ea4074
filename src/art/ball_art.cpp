// What the cannon shoots: the special balls, the guide-line dots, and the cannon itself.
#include <cmath>
#include <string>

#include "art/kit.hpp"
#include "art/recipes.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Circle;
using eng::Paint;
using eng::RoundRect;

Picture BombBall() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  DrawBomb(canvas, BubbleCenter(), BubbleRadius());
  return Finish(canvas);
}

// The upper bomb is drawn last so that it overlaps the two below it. Offsets and sizes are chosen
// together to stay within the disc: the left bomb reaches 0.44r + 0.52r = 0.96r to the side.
Picture TripleBombBall() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  DrawBomb(canvas, c + Vec2(-0.44f * r, 0.34f * r), 0.52f * r);
  DrawBomb(canvas, c + Vec2(0.46f * r, 0.34f * r), 0.52f * r);
  DrawBomb(canvas, c + Vec2(0.02f * r, -0.36f * r), 0.56f * r);
  return Finish(canvas);
}

// Builds the bundle from back to front: sticks with their pale ends, the band, a dark outline,
// then the fuse and its spark.
Picture DynamiteBall() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  const float tilt = -18.0f;
  // Unit vector along the tilted sticks. At -18 degrees it is about (-0.31, -0.95), so up and a
  // little to the left. It must use the same tilt as the rectangles, or the ends and the fuse
  // would drift off the sticks.
  const Vec2 up(std::sin(tilt * eng::kDegToRad), -std::cos(tilt * eng::kDegToRad));
  for (int i = 0; i < 3; ++i) {
    const float dx = (static_cast<float>(i) - 1.0f) * 0.34f * r;
    // The outer sticks sit slightly lower than the middle one: dx is -0.34r, 0 and 0.34r, which
    // adds 0.051r, 0 and 0.051r to y.
    const Vec2 at = c + Vec2(dx, 0.12f * r + std::fabs(dx) * 0.15f);
    canvas.Fill(RoundRect{at, {0.17f * r, 0.62f * r}, 0.1f * r, tilt},
                Paint::Linear(
                    at + Vec2(-0.18f * r, 0), at + Vec2(0.18f * r, 0),
                    {{0, Hex(0xA8141C)}, {0.35f, Hex(0xFF5A52)}, {0.6f, Hex(0xE0222A)}, {1, Hex(0x7A0A10)}}));
    // The rectangle sizes are half extents. The stick ends 0.62r from its centre, and this cap
    // covers 0.53r to 0.63r, so it hides the red end completely.
    canvas.Fill(RoundRect{at + up * 0.58f * r, {0.13f * r, 0.05f * r}, 0.03f * r, tilt},
                Paint::Solid(Hex(0xF2E2C0)));
  }
  // The band that ties the bundle.
  canvas.Fill(RoundRect{c + Vec2(0, 0.2f * r), {0.6f * r, 0.12f * r}, 0.05f * r, tilt},
              Paint::Linear(c + Vec2(0, 0.08f * r), c + Vec2(0, 0.32f * r),
                            {{0, Hex(0x8C6A3A)}, {1, Hex(0x4A3518)}}));
  // A shadow with no offset becomes a thin dark outline around everything drawn so far. The fuse
  // and spark are added afterwards and so stay without one.
  canvas.AddShadow({0, 0}, 1.0f, Hex(0x2A0406, 0.9f));
  // Starts from the middle stick's centre, 0.12r below c, and goes 0.64r along the stick, just
  // past its end at 0.62r. Moving the sticks means moving this point too.
  const Vec2 top = c + Vec2(0, 0.12f * r) + up * 0.64f * r;
  const Vec2 tip = top + Vec2(0.3f * r, -0.16f * r);
  canvas.Fill(eng::Polyline{{top, top + Vec2(0.08f * r, -0.16f * r), tip}, 0.06f * r},
              Paint::Solid(Hex(0x3A3A3A)));
  // Add brightens what is beneath it, and the zero alpha at the outer stop lets the glow fade out
  // without an edge.
  canvas.Fill(Circle{tip, 0.26f * r},
              Paint::Radial(tip, 0.26f * r, {{0, Hex(0xFFF6B0, 0.9f)}, {1, Hex(0xFF9A00, 0)}}), {Blend::Add});
  canvas.Fill(eng::Star(tip, 8, 0.17f * r, 0.06f * r), Paint::Solid(Hex(0xFFE45C)));
  return Finish(canvas);
}

// The parts are placed along two perpendicular directions: `along` runs down the handle and (co,
// s) runs along the head. Both come from the same tilt that turns the rectangles, so changing
// `tilt` turns the whole hammer.
Picture HammerBall() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  const float tilt = -40.0f;
  const float s = std::sin(tilt * eng::kDegToRad), co = std::cos(tilt * eng::kDegToRad);
  // At -40 degrees this is about (0.64, 0.77), so the handle runs down to the right and the head
  // ends up at the upper left.
  const Vec2 along(-s, co);  // down the handle
  // The gradient runs across the handle's width, not its length, which makes the wood look round.
  canvas.Fill(RoundRect{c + along * 0.3f * r, {0.1f * r, 0.62f * r}, 0.08f * r, tilt},
              Paint::Linear(c + Vec2(co, s) * -0.1f * r, c + Vec2(co, s) * 0.1f * r,
                            {{0, Hex(0xE8A85A)}, {0.5f, Hex(0xC07A32)}, {1, Hex(0x8A5020)}}));
  // The handle ends at 0.3r + 0.62r = 0.92r and the grip covers 0.62r to 0.94r, so the grip caps
  // the end.
  canvas.Fill(RoundRect{c + along * 0.78f * r, {0.12f * r, 0.16f * r}, 0.05f * r, tilt},
              Paint::Solid(Hex(0x4A3A30)));
  // The head covers -0.70r to -0.14r along the handle, whose upper end is at -0.32r. It has to be
  // drawn after the handle to hide that end.
  const Vec2 head = c - along * 0.42f * r;
  canvas.Fill(RoundRect{head, {0.7f * r, 0.28f * r}, 0.08f * r, tilt},
              Paint::Linear(
                  head - along * 0.28f * r, head + along * 0.28f * r,
                  {{0, Hex(0xE6ECF4)}, {0.45f, Hex(0x9AA6B6)}, {0.55f, Hex(0x7A8698)}, {1, Hex(0x3E4858)}}));
  // Steps by 2 to visit just -1 and 1, the two ends of the head.
  for (int side = -1; side <= 1; side += 2) {
    // The plate covers 0.59r to 0.73r, slightly past the head's end at 0.7r, so it forms a raised
    // striking face.
    const Vec2 face = head + Vec2(co, s) * (0.66f * r * static_cast<float>(side));
    canvas.Fill(RoundRect{face, {0.07f * r, 0.3f * r}, 0.04f * r, tilt}, Paint::Solid(Hex(0x5A6676)));
  }
  // The outline comes before the soft offset shadow, so that shadow is cast by the outlined
  // hammer.
  canvas.AddShadow({0, 0}, 1.0f, Hex(0x1A1E26, 0.9f));
  canvas.AddShadow({2, 4}, 3.0f, Hex(0x000000, 0.3f));
  return Finish(canvas);
}

Picture RainbowBall() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  // The first and last stops share one colour, so the colour wheel closes without a seam at its
  // starting angle, which is at the top.
  canvas.Fill(Circle{c, r}, Paint::Conic(c, -90.0f,
                                         {{0.0f, Hex(0xFF4057)},
                                          {0.17f, Hex(0xFF9A2A)},
                                          {0.33f, Hex(0xFFE03A)},
                                          {0.5f, Hex(0x4CD45A)},
                                          {0.67f, Hex(0x2FB4F5)},
                                          {0.83f, Hex(0x9A5AF0)},
                                          {1.0f, Hex(0xFF4057)}}));
  // A white haze fades out by 0.6r, and the dark edge below begins only at 0.75r, so a band of
  // pure colour remains between them.
  canvas.Fill(
      Circle{c, r},
      Paint::Radial(c, r,
                    {{0.0f, Hex(0xFFFFFF, 0.85f)}, {0.35f, Hex(0xFFFFFF, 0.2f)}, {0.6f, Hex(0xFFFFFF, 0)}}),
      {Blend::Atop});
  canvas.Fill(Circle{c, r}, Paint::Radial(c, r, {{0.75f, Hex(0x301050, 0)}, {1.0f, Hex(0x301050, 0.55f)}}),
              {Blend::Atop});
  canvas.Fill(eng::Ring{c, r - 1.1f, 2.2f}, Paint::Solid(Hex(0x3A1460, 0.7f)), {Blend::Atop});
  canvas.Fill(eng::Star(c, 4, 0.3f * r, 0.08f * r, -90.0f), Paint::Solid(Hex(0xFFFFFF, 0.95f)),
              {Blend::Atop});
  DrawSphereHighlights(canvas, c, r, 1.0f);
  return Finish(canvas);
}

// `rotation` is the angle of the first blade in degrees, with -90 pointing up. `opacity` applies
// to the finished star as a whole, so the overlaps between its parts do not show through in the
// faint copies.
void DrawShuriken(Canvas& canvas, Vec2 c, float r, float rotation, float opacity) {
  // A separate canvas is also needed for the hole: Erase on the shared canvas would cut through
  // the swirl and the copies drawn before.
  Canvas star(canvas.Width(), canvas.Height());
  star.Fill(eng::Star(c, 4, r, 0.34f * r, rotation),
            Paint::Linear(c + Vec2(-r, -r), c + Vec2(r, r),
                          {{0, Hex(0xE8F0F8)}, {0.5f, Hex(0x8A98AC)}, {1, Hex(0x3A4558)}}));
  // Each blade has a lit and a shaded half, as if ground to an edge.
  for (int i = 0; i < 4; ++i) {
    const float a = (rotation + i * 90.0f) * eng::kDegToRad;
    const Vec2 tipPoint = c + Vec2(std::cos(a), std::sin(a)) * r;
    // The notch lies 45 degrees on from the tip at 0.34r, the star's own inner radius, so the
    // triangle matches half a blade. With rotation -90 the first tip points up and its notch lies
    // to the upper right.
    const float b = a + 45.0f * eng::kDegToRad;
    const Vec2 notch = c + Vec2(std::cos(b), std::sin(b)) * 0.34f * r;
    star.Fill(eng::Polygon{{c, tipPoint, notch}}, Paint::Solid(Hex(0x1A2230, 0.3f)), {Blend::Atop});
  }
  // The hub goes on before the hole is cut; in the other order it would fill the hole again.
  star.Fill(Circle{c, 0.17f * r}, Paint::Solid(Hex(0x2FB0E0)), {Blend::Over});
  star.Fill(Circle{c, 0.08f * r}, Paint::Solid(Color::White()), {Blend::Erase});
  canvas.Draw(star, {}, Blend::Over, opacity);
}

// Draws both the resting and the flying picture. `spinning` lengthens and strengthens the swirl
// and adds the blurred copies; the solid star on top is the same in both.
Picture ShurikenBall(bool spinning) {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  // A wind swirl around the blades.
  for (int i = 0; i < 3; ++i) {
    // The arcs start 120 degrees apart. They span 70 degrees at rest and 100 when spinning, so
    // gaps of 50 or 20 degrees remain, and each arc lies a little further in than the last.
    const float start = i * 120.0f + (spinning ? 20.0f : 0.0f);
    canvas.Fill(eng::Arc{c, (0.84f - 0.04f * i) * r, start, start + (spinning ? 100.0f : 70.0f), 0.07f * r},
                Paint::Solid(Hex(0xBEEBFF, spinning ? 0.85f : 0.7f)), {Blend::Over, 1, 2.5f});
  }
  // The copies are drawn at -135, -120 and -105 degrees, ending next to the solid star at -90.
  // Four blades repeat every 90 degrees, so a trail much longer than this would run into the next
  // blade.
  if (spinning) {
    // Motion blur: the blades at several angles, fainter behind.
    for (int i = 3; i >= 1; --i) DrawShuriken(canvas, c, 0.86f * r, -90.0f - i * 15.0f, 0.22f);
  }
  DrawShuriken(canvas, c, 0.86f * r, -90.0f, 1.0f);
  // Added last so that the outline also takes in the swirl and any blurred copies.
  canvas.AddShadow({0, 0}, 1.0f, Hex(0x101620, 0.9f));
  return Finish(canvas);
}

Picture LightBall() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  DrawSphereBody(canvas, c, r, {Hex(0x2EA8FF), Hex(0xC8F2FF), Hex(0x1248C8), Hex(0x0A1E6A), 1.0f});
  // Electric veins crawling over the ball.
  for (int i = 0; i < 5; ++i) {
    // Five veins leave the centre 72 degrees apart, which spreads them evenly. They are drawn
    // before the bolt so that it covers the point where they meet.
    canvas.Fill(Crack(c, i * 72.0f + 10.0f, 0.95f * r, 5, 700u + static_cast<unsigned>(i), 1.8f),
                Paint::Solid(Hex(0xE8FCFF, 0.75f)), {Blend::Atop, 1, 1.4f});
  }
  // On its own canvas the bolt can take a white shadow with no offset, which works as a glow
  // around the bolt alone. Atop then keeps it within the ball.
  Canvas bolt(kBubbleSize, kBubbleSize);
  bolt.Fill(Bolt(c, 0.95f * r, 1.35f * r), Paint::Linear(c + Vec2(0, -0.7f * r), c + Vec2(0, 0.7f * r),
                                                         {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFE84A)}}));
  bolt.AddShadow({0, 0}, 3.0f, Hex(0xFFFFFF, 1.0f));
  canvas.Draw(bolt, {}, Blend::Atop);
  DrawSphereHighlights(canvas, c, r, 1.0f);
  return Finish(canvas);
}

// One dot of the guide line; the line repeats it along its length, so it is centred and round.
Picture GuideDot(Color colour) {
  // The circle of radius 15 leaves one pixel free on each side of the 32 pixel picture, and its
  // colour has faded to zero by then, so repeated dots join without a visible edge.
  constexpr int kSize = 32;
  Canvas canvas(kSize, kSize);
  const Vec2 c{kSize * 0.5f, kSize * 0.5f};
  canvas.Fill(Circle{c, 15},
              Paint::Radial(c, 15, {{0.3f, WithAlpha(colour, 0.55f)}, {1.0f, WithAlpha(colour, 0.0f)}}));
  // The gradient's centre is moved up and to the left, as is the small white spot below, so the
  // dot looks lit from that side.
  canvas.Fill(Circle{c, 8.5f},
              Paint::Radial(c + Vec2(-2, -2), 9, {{0, Lighten(colour, 0.85f)}, {1, Lighten(colour, 0.15f)}}));
  canvas.Fill(eng::Ring{c, 8.5f, 1.2f}, Paint::Solid(Shade(colour, 0.6f)), {Blend::Atop});
  canvas.Fill(Circle{c + Vec2(-2.5f, -2.5f), 2.2f}, Paint::Solid(Hex(0xFFFFFF, 0.9f)));
  return Finish(canvas);
}

// Works in fixed pixels on a 224 by 150 canvas. `c` is the drum's centre, and the rings, the studs
// and the pivot all refer to it.
Picture CannonBase() {
  Canvas canvas(224, 150);
  const Vec2 c{112, 92};
  // The ground shadow is painted first so that the base covers its upper part.
  canvas.Fill(eng::Ellipse{{112, 128}, {100, 18}, 0}, Paint::Solid(Hex(0x000000, 0.3f)),
              {Blend::Over, 1, 10});
  // A drum on which the barrel turns, with a gold trim.
  canvas.Fill(
      RoundRect::Box(20, 70, 184, 56, 26),
      Paint::Linear({0, 70}, {0, 126}, {{0, Hex(0x6C7EA8)}, {0.4f, Hex(0x3E4C78)}, {1, Hex(0x1E2644)}}));
  canvas.Fill(RoundRect::Box(20, 70, 184, 12, 6), Paint::Solid(Hex(0xFFFFFF, 0.2f)), {Blend::Atop});
  canvas.Fill(Circle{c, 62}, Paint::Radial(c + Vec2(-18, -24), 90,
                                           {{0, Hex(0x9AB0E0)}, {0.5f, Hex(0x4A5C92)}, {1, Hex(0x1C2444)}}));
  canvas.Fill(
      eng::Ring{c, 60, 6},
      Paint::Linear({0, 30}, {0, 150}, {{0, Hex(0xFFF0A0)}, {0.5f, Hex(0xE8A820)}, {1, Hex(0x8A5400)}}));
  canvas.Fill(Circle{c, 40}, Paint::Radial(c, 40, {{0, Hex(0x10142A)}, {1, Hex(0x2C365C)}}));
  canvas.Fill(eng::Ring{c, 40, 3}, Paint::Solid(Hex(0xFFE58A, 0.8f)));
  for (int i = 0; i < 6; ++i) {
    const float a = (i * 60.0f - 90.0f) * eng::kDegToRad;
    // The studs cover radii 47.5 to 54.5, which fits between the inner ring, ending at 41.5, and
    // the gold trim, starting at 57.
    canvas.Fill(Circle{c + Vec2(std::cos(a), std::sin(a)) * 51, 3.5f}, Paint::Solid(Hex(0xFFE58A)));
  }
  // Under paints behind what is already there, so this dark box shows only where the picture is
  // not yet opaque, such as along the soft edges of the base.
  canvas.Fill(RoundRect::Box(20, 70, 184, 56, 26), Paint::Solid(Hex(0x0C1020, 0.9f)), {Blend::Under});
  // The pivot is `c` as fractions, 112 / 224 and 92 / 150. It must follow `c`, or the barrel would
  // no longer turn about the drum's centre.
  return Finish(canvas, {0.5f, 92.0f / 150.0f});
}

Picture CannonBarrel() {
  Canvas canvas(100, 180);
  // The tube points up; the pivot sits in the drum at the bottom.
  canvas.Fill(
      RoundRect::Box(22, 14, 56, 150, 18),
      Paint::Linear({22, 0}, {78, 0},
                    {{0, Hex(0x2A3460)}, {0.3f, Hex(0x8CA2DA)}, {0.55f, Hex(0x5066A6)}, {1, Hex(0x1C2448)}}));
  // Each band is 64 wide against the tube's 56, so it stands out 4 pixels on both sides.
  for (float y : {52.0f, 100.0f}) {
    canvas.Fill(
        RoundRect::Box(18, y, 64, 12, 5),
        Paint::Linear({18, 0}, {82, 0}, {{0, Hex(0x8A5400)}, {0.35f, Hex(0xFFE58A)}, {1, Hex(0x9A6200)}}));
  }
  canvas.Fill(
      RoundRect::Box(12, 6, 76, 26, 10),
      Paint::Linear({12, 0}, {88, 0},
                    {{0, Hex(0x8A5400)}, {0.35f, Hex(0xFFF0A0)}, {0.6f, Hex(0xE8A820)}, {1, Hex(0x7A4800)}}));
  // The dark opening must come after the muzzle ring, which would otherwise cover it.
  canvas.Fill(eng::Ellipse{{50, 12}, {26, 5}, 0}, Paint::Solid(Hex(0x0C1020)));
  canvas.AddShadow({0, 0}, 1.2f, Hex(0x0C1020, 0.9f));
  // The pivot lies at y = 150, 14 pixels above the tube's lower end at 164, so that end swings
  // inside the drum.
  return Finish(canvas, {0.5f, 150.0f / 180.0f});
}

}  // namespace

void AddBallRecipes(std::vector<Recipe>& out) {
  out.push_back({"ball/Bomb", BombBall});
  out.push_back({"ball/Bomb3", TripleBombBall});
  out.push_back({"ball/Dynamite", DynamiteBall});
  out.push_back({"ball/Hammer", HammerBall});
  out.push_back({"ball/Rainbow", RainbowBall});
  out.push_back({"ball/Shuriken", [] { return ShurikenBall(false); }});
  out.push_back({"ball/Shuriken/spin", [] { return ShurikenBall(true); }});
  out.push_back({"ball/LightBullet", LightBall});
  for (int i = 0; i < 7; ++i) {
    // `i` is captured by value because the recipe is drawn long after this loop has ended. The
    // same index picks the name and the colour, so both must keep the same order.
    out.push_back({"guide/" + std::string(kColourNames[i]), [i] { return GuideDot(BubbleColour(i)); }});
  }
  out.push_back({"guide/None", [] { return GuideDot(Hex(0xFFE27A)); }});
  out.push_back({"cannon/base", CannonBase});
  out.push_back({"cannon/barrel", CannonBarrel});
}

}  // namespace art
