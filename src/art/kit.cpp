/*
 * Provides the colours, shapes and painters that the art recipes build on, in pixels with y
 * pointing down. Some functions paint straight onto the caller's canvas, while others, such as
 * Crack and Flame, only return a shape for the caller to fill. DrawSphere lays a body and then its
 * highlights, and DrawBomb reuses it with a look of its own. Emblems take two steps: ColourEmblem
 * makes a white mask, and Emboss tints it and lays it on what is already painted. The colour index
 * means the same colour in the table of looks and in the choice of emblem.
 */
#include "art/kit.hpp"

#include <array>
#include <cmath>

#include "art/art_library.hpp"
#include "engine/core/random.hpp"

namespace art {

// Picture takes its slice before its pivot, the reverse of the parameters here.
Picture Finish(const Canvas& canvas, Vec2 pivot, Slice slice) { return {canvas.ToImage(), slice, pivot}; }

using eng::Circle;
using eng::Ellipse;
using eng::FillStyle;
using eng::Paint;

// 0xFF7A1A gives red 1, green 122 / 255 = 0.478 and blue 26 / 255 = 0.102. Bits above the low 24
// are ignored, so alpha has to come as its own argument.
Color Hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
// Scales the colour and keeps alpha. Nothing is clamped, so a `k` above 1 can push a channel past
// 1.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// The white carries c's own alpha, so mixing towards it leaves the transparency alone.
Color Lighten(Color c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }
Color WithAlpha(Color c, float a) { return c.WithAlpha(a); }

namespace {

// Hand-picked per colour: shadows lean warm for yellow and orange so they never turn olive.
const std::array<SphereLook, 7>& Looks() {
  // Built on the first call, so even a colour set up during program start finds it filled. The
  // position in the table is the colour index.
  static const std::array<SphereLook, 7> looks = {{
      {Hex(0xF23545), Hex(0xFF9CA2), Hex(0xA3122A), Hex(0x5E0818)},  // Red
      {Hex(0x2F74F2), Hex(0xA2CAFF), Hex(0x1A3DA6), Hex(0x0D2266)},  // Blue
      {Hex(0xFFE030), Hex(0xFFFAC0), Hex(0xE8A80C), Hex(0x8C5600)},  // Yellow
      {Hex(0x46C63B), Hex(0xBDF79E), Hex(0x1F7F2B), Hex(0x0D4A18)},  // Green
      {Hex(0x2FD8EE), Hex(0xB6F7FF), Hex(0x1191BA), Hex(0x085472)},  // Cyan
      {Hex(0xFF7A1A), Hex(0xFFC898), Hex(0xCC420A), Hex(0x782204)},  // Orange
      {Hex(0xA952E8), Hex(0xE2B4FF), Hex(0x6324A8), Hex(0x371066)},  // Purple
  }};
  return looks;
}

}  // namespace

// Out-of-range indices are clamped: -1, which ColourIndex returns for an unknown name, gives red,
// and 9 gives purple.
Color BubbleColour(int index) { return Looks()[static_cast<std::size_t>(std::clamp(index, 0, 6))].base; }

int ColourIndex(std::string_view name) {
  for (int i = 0; i < 7; ++i) {
    if (kColourNames[i] == name) return i;
  }
  return -1;
}

// The match is exact, which works for colours taken unchanged from BubbleColour. A base that
// differs even slightly gets the derived look below instead of the hand-picked one.
SphereLook LookOf(Color base) {
  for (const SphereLook& look : Looks()) {
    if (look.base == base) return look;
  }
  return {base, Lighten(base, 0.55f), Shade(base, 0.5f), Shade(base, 0.28f), 1.0f};
}

// Sizes and places scale with `r`, and `gloss` scales the opacity: the bomb's 0.9 lowers the
// brightest 0.95 to 0.855.
void DrawSphereHighlights(Canvas& canvas, Vec2 c, float r, float gloss, eng::Blend blend) {
  const Color white = Color::White();
  // The window reflection: a soft oval at the top left, brightest along its upper edge.
  canvas.Fill(
      Ellipse{c + Vec2(-0.27f * r, -0.5f * r), {0.44f * r, 0.22f * r}, -30.0f},
      Paint::Linear(c + Vec2(0, -0.74f * r), c + Vec2(0, -0.26f * r),
                    {{0.0f, WithAlpha(white, 0.95f * gloss)}, {1.0f, WithAlpha(white, 0.12f * gloss)}}),
      {blend, 1.0f, 1.6f});
  canvas.Fill(Ellipse{c + Vec2(-0.68f * r, -0.06f * r), {0.055f * r, 0.13f * r}, 12.0f},
              Paint::Solid(WithAlpha(white, 0.75f * gloss)), {blend, 1.0f, 1.5f});
  // A faint glint where the rim catches light from below right.
  canvas.Fill(eng::Arc{c, 0.83f * r, 20.0f, 70.0f, 0.07f * r}, Paint::Solid(WithAlpha(white, 0.35f * gloss)),
              {blend, 1.0f, 0.06f * r});
}

void DrawSphereBody(Canvas& canvas, Vec2 c, float r, const SphereLook& look) {
  canvas.Fill(Circle{c, r}, Paint::Radial(c + Vec2(-0.3f * r, -0.36f * r), 1.55f * r,
                                          {{0.0f, look.light},
                                           {0.25f, Mix(look.light, look.base, 0.65f)},
                                           {0.5f, look.base},
                                           {0.82f, Mix(look.base, look.dark, 0.75f)},
                                           {1.0f, look.dark}}));
  // Light bounced from below keeps the lower half from going muddy.
  canvas.Fill(Ellipse{c + Vec2(0.06f * r, 0.6f * r), {0.6f * r, 0.26f * r}, 0.0f},
              Paint::Solid(WithAlpha(Lighten(look.base, 0.35f), 0.5f)), {eng::Blend::Atop, 1.0f, 0.4f * r});
  // Clear up to 0.78 r, then darkening to the rim: with r 40 it starts 31.2 pixels out.
  canvas.Fill(Circle{c, r},
              Paint::Radial(c, r, {{0.78f, WithAlpha(look.rim, 0.0f)}, {1.0f, WithAlpha(look.rim, 0.75f)}}),
              {eng::Blend::Atop});
  // The band is centred 1.1 pixels inside the edge and 2.2 wide, so it ends exactly at `r` and is
  // equally thin on bubbles of every size.
  canvas.Fill(eng::Ring{c, r - 1.1f, 2.2f}, Paint::Solid(WithAlpha(look.rim, 0.85f)), {eng::Blend::Atop});
}

void DrawSphere(Canvas& canvas, Vec2 c, float r, const SphereLook& look) {
  DrawSphereBody(canvas, c, r, look);
  DrawSphereHighlights(canvas, c, r, look.gloss);
}

namespace {

// `at` gives a point of the shape at unit size for t from 0 up to, but not including, a full turn;
// the polygon closes itself, so the first point is not repeated. As `at` is a plain function
// pointer, the lambdas passed in cannot capture anything.
eng::Polygon Parametric(Vec2 c, float size, int steps, Vec2 (*at)(float)) {
  eng::Polygon polygon;
  for (int i = 0; i < steps; ++i) {
    const float t = 2.0f * eng::kPi * static_cast<float>(i) / static_cast<float>(steps);
    polygon.points.push_back(c + at(t) * size);
  }
  return polygon;
}

}  // namespace

Canvas ColourEmblem(int colourIndex, int canvasSize, Vec2 c, float s) {
  Canvas mask(canvasSize, canvasSize);
  const Paint white = Paint::Solid(Color::White());
  switch (colourIndex) {
    case 0:  // heart
      mask.Fill(Parametric(c + Vec2(0, 0.06f * s), s, 36,
                           [](float t) {
                             // The leading minus turns the curve upright for y down: t = 0 gives
                             // the notch at y -0.31 and t = pi the point at 1.06.
                             const float k = std::sin(t);
                             return Vec2(k * k * k, -(13 * std::cos(t) - 5 * std::cos(2 * t) -
                                                      2 * std::cos(3 * t) - std::cos(4 * t)) /
                                                        16.0f) *
                                    1.0f;
                           }),
                white);
      break;
    case 1:  // drop
      // sin(t / 2) is zero at both ends of the turn, so the two sides taper into one tip at the
      // top, while the bottom at t = pi stays round.
      mask.Fill(
          Parametric(c + Vec2(0, -0.08f * s), s, 32,
                     [](float t) { return Vec2(0.95f * std::sin(t) * std::sin(t * 0.5f), -std::cos(t)); }),
          white);
      break;
    case 2:  // star
      mask.Fill(eng::Star(c, 5, 1.05f * s, 0.46f * s), white);
      break;
    case 3:  // leaf, pointing up and to the right
      mask.Fill(Parametric(c, s, 32,
                           [](float t) {
                             // `u` runs along the leaf and `w` across it; the return turns both by
                             // 45 degrees, so the tip at u = 1 lands at (0.71, -0.71), up and to
                             // the right.
                             const float u = std::cos(t);
                             const float w = 0.5f * std::sin(t);
                             const float k = 0.7071f;
                             return Vec2((u + w) * k, (w - u) * k);
                           }),
                white);
      break;
    case 4:  // diamond
      mask.Fill(
          eng::Polygon{{c + Vec2(0, -s), c + Vec2(0.72f * s, 0), c + Vec2(0, s), c + Vec2(-0.72f * s, 0)}},
          white);
      break;
    case 5:  // triangle
      mask.Fill(eng::RegularPolygon(c + Vec2(0, 0.12f * s), 3, 1.02f * s), white);
      break;
    default:  // crescent moon
      // A full disc with a second one cut out of its upper right. Any index outside 0 to 5 ends up
      // here too.
      mask.Fill(Circle{c, 0.92f * s}, white);
      mask.Fill(Circle{c + Vec2(0.42f * s, -0.3f * s), 0.74f * s}, white, {eng::Blend::Erase});
      break;
  }
  return mask;
}

// The shaded copy sits `depth` pixels lower and shows as an edge under the face. Both go on with
// Atop, so the surface has to be painted first; on an empty canvas nothing would appear. The mask
// is taken by value because it is tinted here.
void Emboss(Canvas& canvas, Canvas mask, Color face, Color shade, float depth, float opacity) {
  Canvas lower = mask;
  lower.Tint(shade);
  canvas.Draw(lower, {0, depth}, eng::Blend::Atop, opacity);
  mask.Tint(face);
  canvas.Draw(mask, {}, eng::Blend::Atop, opacity);
}

// The bowls are 0.47 h and 0.54 h tall, together 1.01 h, so they overlap by a hundredth of the
// height. The upper arc ends at its lowest point and the lower one starts at its highest, which
// makes the joint a step of one pixel at h 100.
eng::Polyline DigitThree(Vec2 c, float h, float width) {
  eng::Polyline three{{}, width};
  const float r1 = 0.235f * h;
  const float r2 = 0.27f * h;
  const Vec2 top = c + Vec2(0, -0.5f * h + r1);
  const Vec2 bottom = c + Vec2(0, 0.5f * h - r2);
  auto arc = [&three](Vec2 center, float r, float from, float to) {
    for (int i = 0; i <= 14; ++i) {
      const float a = (from + (to - from) * static_cast<float>(i) / 14.0f) * eng::kDegToRad;
      three.points.push_back(center + Vec2(std::cos(a), std::sin(a)) * r);
    }
  };
  // Ends above 360 keep the sweep going clockwise round the right side: 450 is straight down and
  // 525 is the lower left.
  arc(top, r1, 200.0f, 450.0f);
  arc(bottom, r2, 270.0f, 525.0f);
  return three;
}

// The corners are fractions of `w` and `h` about `c`. They use the full height but only 0.7 of the
// width, from -0.30 to 0.40.
eng::Polygon Bolt(Vec2 c, float w, float h) {
  static constexpr std::array<Vec2, 7> shape = {{{0.10f, -0.50f},
                                                 {0.40f, -0.50f},
                                                 {0.10f, -0.07f},
                                                 {0.36f, -0.07f},
                                                 {-0.24f, 0.50f},
                                                 {-0.02f, 0.05f},
                                                 {-0.30f, 0.05f}}};
  eng::Polygon bolt;
  for (const Vec2& p : shape) bolt.points.push_back(c + Vec2(p.x * w, p.y * h));
  return bolt;
}

eng::Polygon Flame(Vec2 c, float w, float h, float lean) {
  eng::Polygon flame;
  for (int i = 0; i < 40; ++i) {
    const float t = 2.0f * eng::kPi * static_cast<float>(i) / 40.0f;
    const float y = -std::cos(t);
    const float lick = 1.0f + 0.14f * std::sin(3.0f * t);
    // Over this range sin(t / 2) is never negative, so the fractional power is valid. It pinches
    // the sides together at the top, where t is 0.
    float x = std::sin(t) * std::pow(std::sin(t * 0.5f), 1.3f) * lick;
    // 1 at the tip and 0 at the base. Squaring it bends the flame: halfway up it has moved only a
    // quarter as far as the tip, which with w 40 and lean 0.5 moves 10 pixels.
    const float up = (1.0f - y) * 0.5f;
    x += lean * up * up;
    flame.points.push_back(c + Vec2(x * w * 0.5f, y * h * 0.5f));
  }
  return flame;
}

// `r` has to hold the fuse as well, so the ball is smaller and moved down and left. With r 50 the
// ball has radius 40 around (-4, 5), and the fuse tip lies at about (31, -33) from `c`.
void DrawBomb(Canvas& canvas, Vec2 c, float r) {
  const Vec2 body = c + Vec2(-0.08f * r, 0.1f * r);
  const float br = 0.8f * r;
  DrawSphere(canvas, body, br, {Hex(0x3A4154), Hex(0x98A3BC), Hex(0x12151D), Hex(0x05060A), 0.9f});
  const Vec2 neck = body + Vec2(0.55f * br, -0.62f * br);
  canvas.Fill(eng::RoundRect{neck, {0.2f * br, 0.15f * br}, 0.06f * br, 45.0f},
              Paint::Linear(neck + Vec2(-0.2f * br, 0), neck + Vec2(0.2f * br, 0),
                            {{0, Hex(0x5A6172)}, {0.4f, Hex(0xC8CFDC)}, {1, Hex(0x3C4250)}}));
  const Vec2 tip = neck + Vec2(0.32f * br, -0.34f * br);
  canvas.Fill(eng::Polyline{{neck + Vec2(0.08f * br, -0.08f * br), neck + Vec2(0.22f * br, -0.3f * br), tip},
                            0.09f * br},
              Paint::Solid(Hex(0xC99A5B)));
  // The glow goes under the two stars so that they stay crisp.
  canvas.Fill(Circle{tip, 0.34f * br},
              Paint::Radial(tip, 0.34f * br, {{0, Hex(0xFFF6B0, 0.9f)}, {1, Hex(0xFF9A00, 0)}}),
              {eng::Blend::Add});
  canvas.Fill(eng::Star(tip, 8, 0.22f * br, 0.08f * br, -80.0f), Paint::Solid(Hex(0xFFE45C)));
  canvas.Fill(eng::Star(tip, 4, 0.12f * br, 0.04f * br, -45.0f), Paint::Solid(Color::White()));
}

void DrawChick(Canvas& canvas, Vec2 c, float r, bool flying) {
  // A canvas of its own lets the outline follow the chick and not the picture behind it. It has
  // the same size as the target, so `c` holds on both.
  Canvas chick(canvas.Width(), canvas.Height());
  const Color outline = Hex(0x9A5A00);
  // Spread wings are painted before the body so that it covers their roots; folded ones come after
  // it and lie on top.
  if (flying) {
    for (int side = -1; side <= 1; side += 2) {
      const float s = static_cast<float>(side);
      chick.Fill(Ellipse{c + Vec2(0.95f * r * s, -0.35f * r), {0.55f * r, 0.28f * r}, -35.0f * s},
                 Paint::Linear(c + Vec2(0, -0.8f * r), c, {{0, Hex(0xFFF3A0)}, {1, Hex(0xF7B820)}}));
    }
  }
  chick.Fill(Circle{c, r}, Paint::Radial(c + Vec2(-0.3f * r, -0.35f * r), 1.4f * r,
                                         {{0, Hex(0xFFF6B8)}, {0.5f, Hex(0xFFD23A)}, {1, Hex(0xEE9A10)}}));
  chick.Fill(Ellipse{c + Vec2(0, 0.45f * r), {0.55f * r, 0.38f * r}, 0}, Paint::Solid(Hex(0xFFF2C0, 0.8f)),
             {eng::Blend::Atop, 1, 0.2f * r});
  // A tuft of feathers on top.
  chick.Fill(Ellipse{c + Vec2(-0.05f * r, -1.02f * r), {0.1f * r, 0.24f * r}, -15.0f},
             Paint::Solid(Hex(0xF7B820)));
  chick.Fill(Ellipse{c + Vec2(0.12f * r, -0.98f * r), {0.08f * r, 0.2f * r}, 25.0f},
             Paint::Solid(Hex(0xF7B820)));
  if (!flying) {
    chick.Fill(Ellipse{c + Vec2(-0.9f * r, 0.15f * r), {0.22f * r, 0.34f * r}, 20.0f},
               Paint::Solid(Hex(0xF2A81C)));
    chick.Fill(Ellipse{c + Vec2(0.9f * r, 0.15f * r), {0.22f * r, 0.34f * r}, -20.0f},
               Paint::Solid(Hex(0xF2A81C)));
  }
  for (int side = -1; side <= 1; side += 2) {
    const Vec2 eye = c + Vec2(0.36f * r * static_cast<float>(side), -0.18f * r);
    chick.Fill(Ellipse{eye, {0.15f * r, 0.2f * r}, 0}, Paint::Solid(Hex(0x2A1A10)));
    chick.Fill(Circle{eye + Vec2(-0.05f * r, -0.08f * r), 0.06f * r}, Paint::Solid(Color::White()));
    chick.Fill(Ellipse{c + Vec2(0.55f * r * static_cast<float>(side), 0.15f * r), {0.14f * r, 0.08f * r}, 0},
               Paint::Solid(Hex(0xFF7A7A, 0.6f)), {eng::Blend::Over, 1, 3});
  }
  chick.Fill(
      eng::Polygon{{c + Vec2(-0.16f * r, 0.02f * r), c + Vec2(0.16f * r, 0.02f * r), c + Vec2(0, 0.24f * r)}},
      Paint::Solid(Hex(0xFF7A1A)));
  chick.AddShadow({0, 0}, 1.2f, WithAlpha(outline, 0.9f));
  canvas.Draw(chick, {}, eng::Blend::Over);
}

// The same seed gives the same crack. `length` is approximate, as each step is stretched by 0.7 to
// 1.2, and with no kinks only the origin is returned.
eng::Polyline Crack(Vec2 origin, float angleDeg, float length, int kinks, unsigned seed, float width) {
  eng::Random random(seed);
  eng::Polyline crack{{origin}, width};
  Vec2 p = origin;
  float angle = angleDeg;
  // The lower bound of 1 avoids dividing by zero.
  const float step = length / static_cast<float>(std::max(kinks, 1));
  for (int i = 0; i < kinks; ++i) {
    angle += random.Range(-38.0f, 38.0f);
    const float a = angle * eng::kDegToRad;
    p += Vec2(std::cos(a), std::sin(a)) * step * random.Range(0.7f, 1.2f);
    crack.points.push_back(p);
    // A turn of 38 degrees off the heading is cut to 22.8 before the next one is added.
    angle = angle * 0.6f + angleDeg * 0.4f;  // wander, but keep the crack's heading
  }
  return crack;
}

Vec2 BubbleCenter() { return {kBubbleSize * 0.5f, kBubbleSize * 0.5f}; }
// One pixel short of the half size, which keeps the bubble's edge inside its picture.
float BubbleRadius() { return kBubbleSize * 0.5f - 1.0f; }

}  // namespace art
