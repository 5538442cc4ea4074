// Interface pictures: popup panels, ribbons, buttons, icons, stars, bars, slots and badges.
#include <cmath>
#include <functional>
#include <string>

#include "art/kit.hpp"
#include "art/recipes.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Circle;
using eng::Paint;
using eng::RoundRect;
using eng::Segment;

// Builds the popup frame from nested boxes, back to front: violet frame, dark seam, cream body.
// The frame shows 12 pixels wide at the sides, 14 at the top and 10 at the bottom.
Picture Panel() {
  Canvas canvas(192, 192);
  const auto outer = RoundRect::Box(8, 6, 176, 176, 38);
  canvas.Fill(outer, Paint::Linear({0, 6}, {0, 182},
                                   {{0, Hex(0x7C66F0)}, {0.5f, Hex(0x5A44D0)}, {1, Hex(0x3A2A98)}}));
  // Atop paints only where the canvas is already covered, so this light strip cannot spill past
  // the frame's rounded corners. It reaches down to y 39, but the boxes drawn next cover its
  // middle, leaving a lit top edge.
  canvas.Fill(RoundRect::Box(12, 9, 168, 30, 34), Paint::Solid(Hex(0xFFFFFF, 0.22f)), {Blend::Atop, 1, 3});
  // Starts 2 pixels above the body and ends level with it at y 172, so it shows mainly as a dark
  // line under the frame's top edge.
  canvas.Fill(RoundRect::Box(20, 18, 152, 154, 28), Paint::Solid(Hex(0x2A1C70, 0.9f)), {Blend::Over, 1, 3});
  const auto body = RoundRect::Box(20, 20, 152, 152, 28);
  canvas.Fill(body, Paint::Linear({0, 20}, {0, 172},
                                  {{0, Hex(0xFFFBF0)}, {0.6f, Hex(0xFBF0DA)}, {1, Hex(0xF2DFBC)}}));
  // A soft shade under the top edge so the body looks set into the frame.
  canvas.Fill(body, Paint::Linear({0, 20}, {0, 38}, {{0, Hex(0x6A5030, 0.25f)}, {1, Hex(0x6A5030, 0)}}),
              {Blend::Atop});
  canvas.AddShadow({0, 5}, 4.0f, Hex(0x10082E, 0.45f));
  // The outer corners stop curving 8 + 38 = 46 pixels in from the left, so the 52 passed here for
  // each side clears them. Keep it above that sum when changing the box or its radius.
  return Finish(canvas, {0.5f, 0.5f}, {52, 52, 52, 52});
}

// Looks pressed in because the light is reversed: shade fades down from the top edge over 20
// pixels, and a pale strip lies along the bottom.
Picture PanelInner() {
  Canvas canvas(128, 128);
  const auto box = RoundRect::Box(4, 4, 120, 120, 24);
  canvas.Fill(box, Paint::Solid(Hex(0xE9D4AE)));
  canvas.Fill(box, Paint::Linear({0, 4}, {0, 24}, {{0, Hex(0x7A5A30, 0.35f)}, {1, Hex(0x7A5A30, 0)}}),
              {Blend::Atop});
  // The strip's own corners are much tighter than the box's (6 against 24), so without Atop its
  // ends would stick out past the curve.
  canvas.Fill(RoundRect::Box(4, 112, 120, 12, 6), Paint::Solid(Hex(0xFFFFFF, 0.35f)), {Blend::Atop, 1, 4});
  return Finish(canvas, {0.5f, 0.5f}, {30, 30, 30, 30});
}

// Paints the tails first, then the band over their inner ends, so the order of the fills is what
// puts the tails behind.
Picture Ribbon() {
  Canvas canvas(384, 112);
  // Folded tails behind the band.
  for (int side = -1; side <= 1; side += 2) {
    // The two sides mirror each other across the 384 pixel width: 384 - 6 = 378 and 384 - 62 =
    // 322. Change both numbers of a pair together.
    const float x = side < 0 ? 6.0f : 378.0f;
    const float in = side < 0 ? 62.0f : 322.0f;
    // The fifth point cuts the swallowtail notch, 35% of the way in at mid-height. On the left
    // that is 6 + 56 * 0.35 = 25.6, on the right 378 - 19.6 = 358.4.
    canvas.Fill(eng::Polygon{{{x, 38}, {in, 38}, {in, 96}, {x, 96}, {x + (in - x) * 0.35f, 67}}},
                Paint::Linear({0, 38}, {0, 96}, {{0, Hex(0xC8283E)}, {1, Hex(0x8A1226)}}));
    // The dark fold hangs below the band, whose lower edge is also y 96. Subtracting 22 * side
    // turns it towards the middle: from 62 to 84 on the left, from 322 to 300 on the right.
    canvas.Fill(eng::Polygon{{{in, 96}, {in - 22.0f * static_cast<float>(side), 96}, {in, 106}}},
                Paint::Solid(Hex(0x5A0818)));
  }
  canvas.Fill(
      RoundRect::Box(40, 14, 304, 82, 14),
      Paint::Linear({0, 14}, {0, 96}, {{0, Hex(0xFF6E7E)}, {0.45f, Hex(0xF03A52)}, {1, Hex(0xB81E36)}}));
  canvas.Fill(RoundRect::Box(44, 18, 296, 20, 10), Paint::Solid(Hex(0xFFFFFF, 0.3f)), {Blend::Atop, 1, 3});
  for (float y : {22.0f, 88.0f}) {
    canvas.Fill(Segment{{52, y}, {332, y}, 2.0f}, Paint::Solid(Hex(0xFFFFFF, 0.45f)), {Blend::Atop});
  }
  canvas.AddShadow({0, 0}, 1.2f, Hex(0x4A0614, 0.9f));
  canvas.AddShadow({0, 5}, 3.0f, Hex(0x000000, 0.3f));
  return Finish(canvas, {0.5f, 0.5f}, {80, 40, 80, 40});
}

// Filled by position in AddUiRecipes, and all four have the same type, so reordering them would
// recolour the buttons without a compile error.
struct ButtonColours {
  Color top, bottom, lip, rim;
};

// Stacks a gradient face on a flat lip. The face ends at y 86 and the lip at y 98, so 12 pixels of
// lip show below it and give the button its thickness.
Picture Button(const ButtonColours& k) {
  Canvas canvas(240, 104);
  const auto lip = RoundRect::Box(6, 12, 228, 86, 40);
  canvas.Fill(lip, Paint::Solid(k.lip));
  const auto face = RoundRect::Box(6, 6, 228, 80, 38);
  canvas.Fill(face, Paint::Linear({0, 6}, {0, 86}, {{0, k.top}, {1, k.bottom}}));
  canvas.Fill(RoundRect::Box(20, 11, 200, 30, 15),
              Paint::Linear({0, 11}, {0, 41}, {{0, Hex(0xFFFFFF, 0.6f)}, {1, Hex(0xFFFFFF, 0.08f)}}),
              {Blend::Atop});
  canvas.Fill(Circle{{40, 26}, 5}, Paint::Solid(Hex(0xFFFFFF, 0.8f)), {Blend::Atop, 1, 2});
  canvas.AddShadow({0, 0}, 1.2f, k.rim);
  canvas.AddShadow({0, 4}, 3.0f, Hex(0x000000, 0.3f));
  return Finish(canvas, {0.5f, 0.5f}, {52, 44, 52, 50});
}

// The lip is the same disc moved down 6 pixels, which leaves a crescent under the face. The centre
// sits at y 56, not 60, to make room below: the lip ends at 112 and its shadow falls 4 further
// down.
Picture RoundButton() {
  Canvas canvas(120, 120);
  const Vec2 c{60, 56};
  canvas.Fill(Circle{c + Vec2(0, 6), 50}, Paint::Solid(Hex(0x1A4A9A)));
  canvas.Fill(Circle{c, 50},
              Paint::Linear(c + Vec2(0, -50), c + Vec2(0, 50), {{0, Hex(0x6CC6FF)}, {1, Hex(0x2878E0)}}));
  canvas.Fill(
      eng::Ellipse{c + Vec2(0, -24), {36, 18}, 0},
      Paint::Linear(c + Vec2(0, -44), c + Vec2(0, -6), {{0, Hex(0xFFFFFF, 0.6f)}, {1, Hex(0xFFFFFF, 0.05f)}}),
      {Blend::Atop});
  canvas.AddShadow({0, 0}, 1.2f, Hex(0x0C2A60));
  canvas.AddShadow({0, 4}, 3.0f, Hex(0x000000, 0.3f));
  return Finish(canvas);
}

// A white glyph with a dark edge and a drop shadow, readable on any button.
Picture Icon(const std::function<void(Canvas&, Paint)>& glyph) {
  Canvas canvas(96, 96);
  // White is only an offer: the lock, the coin and the chick ignore it and use their own colours,
  // yet still get the same edge and shadow.
  glyph(canvas, Paint::Solid(Color::White()));
  canvas.AddShadow({0, 0}, 1.3f, Hex(0x1A2040, 0.95f));
  canvas.AddShadow({0, 3}, 2.0f, Hex(0x000000, 0.35f));
  return Finish(canvas);
}

// Adds a rounded tooth over each of the star's eight points, then a disc that fills the star's
// valleys (radius 28 under a disc of 29).
void GearGlyph(Canvas& canvas, Paint white) {
  const Vec2 c{48, 48};
  canvas.Fill(eng::Star(c, 8, 36, 28, -90.0f), white);
  for (int i = 0; i < 8; ++i) {
    const float a = (i * 45.0f - 90.0f) * eng::kDegToRad;
    // The tooth turns with its position so that it faces outwards: i = 0 is straight up and
    // unturned, i = 2 is at the right, turned by 90 degrees.
    canvas.Fill(RoundRect{c + Vec2(std::cos(a), std::sin(a)) * 30, {7, 8}, 2, i * 45.0f}, white);
  }
  canvas.Fill(Circle{c, 29}, white);
  // The hole has to come last, since a later white fill over the centre would close it again.
  canvas.Fill(Circle{c, 12}, white, {Blend::Erase});
}

// The arc covers 290 degrees and leaves a 70 degree gap at the top. Angles grow clockwise because
// y points down, so its -40 degree end is at the upper right, about (68, 33), where the arrowhead
// covers it.
void ReplayGlyph(Canvas& canvas, Paint white) {
  const Vec2 c{48, 50};
  canvas.Fill(eng::Arc{c, 26, -40.0f, 250.0f, 11}, white);
  canvas.Fill(eng::Polygon{{{58, 8}, {80, 30}, {50, 36}}}, white);
}

void HomeGlyph(Canvas& canvas, Paint white) {
  canvas.Fill(eng::Polygon{{{48, 10}, {88, 46}, {8, 46}}}, white);
  canvas.Fill(RoundRect::Box(20, 40, 56, 44, 4), white);
  // Cuts the door out of the wall. Both end at y 84, so the doorway is open at the ground.
  canvas.Fill(RoundRect::Box(40, 56, 16, 28, 3), white, {Blend::Erase});
  // The chimney's foot at y 38 lies inside the roof, whose slope is at y 35.2 under the chimney's
  // right side, so no gap shows between them.
  canvas.Fill(RoundRect::Box(64, 14, 12, 24, 2), white);
}

void SoundGlyph(Canvas& canvas, Paint white) {
  canvas.Fill(RoundRect::Box(12, 36, 18, 26, 3), white);
  // The cone overlaps the box by 4 pixels to avoid a seam. Its mouth runs from y 16 to 82, and the
  // middle, 49, is the centre of both sound waves.
  canvas.Fill(eng::Polygon{{{26, 36}, {50, 16}, {50, 82}, {26, 62}}}, white);
  canvas.Fill(eng::Arc{{50, 49}, 16, -50, 50, 7}, white);
  canvas.Fill(eng::Arc{{50, 49}, 30, -50, 50, 7}, white);
}

// The second note is the first moved 40 right and 8 up, head and stem alike, and the beam climbs
// by the same 8 pixels. Move one part and the others must follow.
void MusicGlyph(Canvas& canvas, Paint white) {
  canvas.Fill(eng::Ellipse{{30, 72}, {14, 11}, -20}, white);
  canvas.Fill(eng::Ellipse{{70, 64}, {14, 11}, -20}, white);
  canvas.Fill(RoundRect::Box(38, 18, 8, 56, 2), white);
  canvas.Fill(RoundRect::Box(78, 10, 8, 56, 2), white);
  canvas.Fill(eng::Polygon{{{38, 18}, {86, 10}, {86, 26}, {38, 34}}}, white);
}

// A glyph struck through from corner to corner, with a gap cut around the stroke: a switch that is off.
std::function<void(Canvas&, Paint)> Crossed(void (*glyph)(Canvas&, Paint)) {
  // Captures the plain function pointer by value, so the returned function stays usable after
  // Crossed has returned.
  return [glyph](Canvas& canvas, Paint white) {
    glyph(canvas, white);
    // Erasing 20 wide and then drawing 9 wide leaves a clear gap of (20 - 9) / 2 = 5.5 pixels on
    // either side of the stroke. In the other order the stroke itself would be erased.
    canvas.Fill(Segment{{14, 14}, {82, 82}, 20}, white, {Blend::Erase});
    canvas.Fill(Segment{{14, 14}, {82, 82}, 9}, white);
  };
}

void LockGlyph(Canvas& canvas, Paint) {
  // The half ring ends at x 28 and 68 on y 38. The two legs carry it on down to y 48, and the
  // body, drawn afterwards from y 44, hides their ends.
  canvas.Fill(eng::Arc{{48, 38}, 20, 180, 360, 10},
              Paint::Linear({0, 10}, {0, 40}, {{0, Hex(0xDDE4EE)}, {1, Hex(0x8894A6)}}));
  canvas.Fill(Segment{{28, 38}, {28, 48}, 10}, Paint::Solid(Hex(0x8894A6)));
  canvas.Fill(Segment{{68, 38}, {68, 48}, 10}, Paint::Solid(Hex(0x8894A6)));
  canvas.Fill(
      RoundRect::Box(16, 44, 64, 44, 10),
      Paint::Linear({0, 44}, {0, 88}, {{0, Hex(0xFFE27A)}, {0.5f, Hex(0xF2B01E)}, {1, Hex(0xB87400)}}));
  canvas.Fill(Circle{{48, 62}, 7}, Paint::Solid(Hex(0x5A3600)));
  canvas.Fill(Segment{{48, 64}, {48, 76}, 6}, Paint::Solid(Hex(0x5A3600)));
}

void CoinGlyph(Canvas& canvas, Paint) {
  const Vec2 c{48, 48};
  canvas.Fill(Circle{c, 40}, Paint::Linear(c + Vec2(0, -40), c + Vec2(0, 40),
                                           {{0, Hex(0xFFF0A0)}, {0.5f, Hex(0xF8C020)}, {1, Hex(0xC07A00)}}));
  // This gradient runs from bottom to top, opposite to the rim's, so the coin's face is darkest
  // where the rim is brightest and looks sunken.
  canvas.Fill(Circle{c, 30},
              Paint::Linear(c + Vec2(0, 30), c + Vec2(0, -30), {{0, Hex(0xFFE27A)}, {1, Hex(0xD08A00)}}));
  canvas.Fill(eng::Star(c, 5, 20, 9), Paint::Solid(Hex(0xFFF6C8)));
  DrawSphereHighlights(canvas, c, 40, 0.7f);
}

// Draws a lit or an empty star with measures taken from the size, so both states share one outline
// and can replace each other in place.
Picture Star(int size, bool on) {
  Canvas canvas(size, size);
  const float s = static_cast<float>(size);
  // A five-pointed star reaches less far down than up (0.81 of r), so its centre sits slightly
  // low. At size 128 the outline runs from about y 11.5 to 113.4, leaving similar space at both
  // ends.
  const Vec2 c{s * 0.5f, s * 0.53f};
  const float r = s * 0.44f;
  const eng::Polygon outline = eng::Star(c, 5, r, r * 0.5f);
  if (on) {
    canvas.Fill(outline, Paint::Linear(c + Vec2(0, -r), c + Vec2(0, r),
                                       {{0, Hex(0xFFF27A)}, {0.5f, Hex(0xFFC81E)}, {1, Hex(0xF08A00)}}));
    // Facets: each arm has a lit and a shaded side.
    for (int i = 0; i < 5; ++i) {
      const float a = (-90.0f + i * 72.0f) * eng::kDegToRad;
      const float b = a + 36.0f * eng::kDegToRad;
      // Covers half an arm: centre, tip, then the notch 36 degrees further clockwise. For i = 0
      // that is the right half of the top arm, and the left half stays bright.
      canvas.Fill(eng::Polygon{{c, c + Vec2(std::cos(a), std::sin(a)) * r,
                                c + Vec2(std::cos(b), std::sin(b)) * r * 0.5f}},
                  Paint::Solid(Hex(0xC06A00, 0.22f)), {Blend::Atop});
    }
    canvas.Fill(eng::Star(c + Vec2(0, -r * 0.05f), 5, r * 0.55f, r * 0.3f),
                Paint::Solid(Hex(0xFFFAD0, 0.45f)), {Blend::Atop, 1, 2});
    canvas.Fill(eng::Ellipse{c + Vec2(-r * 0.28f, -r * 0.3f), {r * 0.16f, r * 0.08f}, -35},
                Paint::Solid(Hex(0xFFFFFF, 0.9f)), {Blend::Atop, 1, 1.5f});
    // The fixed 0.6 keeps the edge from thinning out on small stars: size 128 gets about 2.1 and
    // size 48 still gets about 1.2, where plain scaling would give 0.8.
    canvas.AddShadow({0, 0}, s * 0.012f + 0.6f, Hex(0x8A3A00));
  } else {
    canvas.Fill(outline,
                Paint::Linear(c + Vec2(0, -r), c + Vec2(0, r), {{0, Hex(0x2C3458)}, {1, Hex(0x4A5480)}}));
    // Shade at the top makes the empty star look like a hollow, and the pale edge below sets it
    // off from a dark background.
    canvas.Fill(outline,
                Paint::Linear(c + Vec2(0, -r), c + Vec2(0, -r * 0.3f),
                              {{0, Hex(0x000000, 0.35f)}, {1, Hex(0x000000, 0)}}),
                {Blend::Atop});
    canvas.AddShadow({0, 0}, s * 0.012f + 0.6f, Hex(0x8E9AC8, 0.9f));
  }
  canvas.AddShadow({0, s * 0.03f}, s * 0.02f + 0.5f, Hex(0x000000, 0.3f));
  return Finish(canvas);
}

Picture BarFrame() {
  Canvas canvas(256, 56);
  const auto pill = RoundRect::Box(4, 4, 248, 46, 23);
  canvas.Fill(pill, Paint::Linear({0, 4}, {0, 50}, {{0, Hex(0x8A7AE8)}, {1, Hex(0x4A3AA8)}}));
  // The well measures 236 by 34 with radius 17, exactly the pill that BarFill draws, so a change
  // to either has to be made in both.
  const auto well = RoundRect::Box(10, 10, 236, 34, 17);
  canvas.Fill(well, Paint::Solid(Hex(0x1E1650)), {Blend::Over, 1, 1.5f});
  canvas.Fill(well, Paint::Linear({0, 10}, {0, 22}, {{0, Hex(0x000000, 0.5f)}, {1, Hex(0x000000, 0)}}),
              {Blend::Atop});
  canvas.AddShadow({0, 3}, 2.0f, Hex(0x000000, 0.3f));
  // The round ends take 4 + 23 = 27 pixels at the left and right, just within the 28 given here.
  return Finish(canvas, {0.5f, 0.5f}, {28, 0, 28, 0});
}

// The pill fills its canvas to the edges and gets no shadow, which would otherwise enlarge the
// picture beyond the well in BarFrame.
Picture BarFill(Color top, Color bottom) {
  Canvas canvas(236, 34);
  const auto pill = RoundRect::Box(0, 0, 236, 34, 17);
  canvas.Fill(pill, Paint::Linear({0, 0}, {0, 34}, {{0, top}, {1, bottom}}));
  canvas.Fill(RoundRect::Box(10, 4, 216, 11, 5.5f), Paint::Solid(Hex(0xFFFFFF, 0.55f)), {Blend::Atop, 1, 2});
  canvas.Fill(pill, Paint::Linear({0, 26}, {0, 34}, {{0, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.2f)}}),
              {Blend::Atop});
  return Finish(canvas, {0.5f, 0.5f}, {18, 0, 18, 0});
}

Picture Slot() {
  Canvas canvas(128, 128);
  const auto box = RoundRect::Box(6, 6, 116, 116, 28);
  canvas.Fill(box, Paint::Linear({0, 6}, {0, 122}, {{0, Hex(0x9A8AF8)}, {1, Hex(0x5040B8)}}));
  canvas.Fill(RoundRect::Box(14, 14, 100, 100, 22),
              Paint::Radial({64, 56}, 70, {{0, Hex(0x3A2C90)}, {1, Hex(0x1C1456)}}));
  canvas.Fill(RoundRect::Box(14, 14, 100, 100, 22),
              Paint::Linear({0, 14}, {0, 30}, {{0, Hex(0x000000, 0.4f)}, {1, Hex(0x000000, 0)}}),
              {Blend::Atop});
  // Drawn after the hollow because it crosses from the frame (y 9 to 14) onto the hollow (to y
  // 23), like a reflection over both.
  canvas.Fill(RoundRect::Box(12, 9, 104, 14, 7), Paint::Solid(Hex(0xFFFFFF, 0.3f)), {Blend::Atop, 1, 3});
  canvas.AddShadow({0, 4}, 3.0f, Hex(0x000000, 0.35f));
  return Finish(canvas);
}

Picture Bag() {
  Canvas canvas(128, 104);
  // A little basket that catches falling bubbles.
  canvas.Fill(eng::Polygon{{{8, 30}, {120, 30}, {104, 96}, {24, 96}}},
              Paint::Linear({0, 30}, {0, 96}, {{0, Hex(0xE8A460)}, {1, Hex(0xA0602A)}}));
  for (int i = 0; i < 5; ++i) {
    const float y = 42.0f + i * 12.0f;
    // The strands are as wide as the basket's top, while the basket narrows to 24..104 at its
    // foot; Atop trims what sticks out.
    canvas.Fill(Segment{{10, y}, {118, y}, 2.5f}, Paint::Solid(Hex(0x7A4418, 0.55f)), {Blend::Atop});
  }
  for (int i = 0; i < 8; ++i) {
    const float x = 16.0f + i * 14.0f;
    // The lower end moves 15% of the way to the middle, so the uprights follow the tapering sides:
    // x 16 ends at 23.2 and x 114 at 106.5.
    canvas.Fill(Segment{{x, 30}, {x + (64 - x) * 0.15f, 96}, 2.0f}, Paint::Solid(Hex(0xFFD8A0, 0.4f)),
                {Blend::Atop});
  }
  // Comes after the weave to cover the upper ends of the uprights, which start at y 30.
  canvas.Fill(RoundRect::Box(2, 22, 124, 16, 8),
              Paint::Linear({0, 22}, {0, 38}, {{0, Hex(0xFFD08A)}, {1, Hex(0xC07A38)}}));
  canvas.AddShadow({0, 0}, 1.2f, Hex(0x4A2408));
  canvas.AddShadow({0, 4}, 3.0f, Hex(0x000000, 0.3f));
  return Finish(canvas);
}

Picture BestBadge() {
  Canvas canvas(128, 128);
  const Vec2 c{64, 54};
  for (int side = -1; side <= 1; side += 2) {
    const float x = 64.0f + 22.0f * side;
    // A ribbon tail that swings 14 pixels outwards and has a notch 10 deep. Its top at y 70 is
    // hidden by the rosette painted afterwards, so the tails must stay first.
    canvas.Fill(eng::Polygon{{{x - 12, 70},
                              {x + 12, 70},
                              {x + 14.0f * side + 10, 122},
                              {x + 14.0f * side, 112},
                              {x + 14.0f * side - 12, 122}}},
                Paint::Solid(side < 0 ? Hex(0xE03A52) : Hex(0xC82A44)));
  }
  canvas.Fill(eng::Star(c, 16, 48, 42, -90),
              Paint::Linear(c + Vec2(0, -48), c + Vec2(0, 48), {{0, Hex(0xFFF07A)}, {1, Hex(0xE89A00)}}));
  canvas.Fill(Circle{c, 34},
              Paint::Linear(c + Vec2(0, 34), c + Vec2(0, -34), {{0, Hex(0xFFD23A)}, {1, Hex(0xFFF4B0)}}));
  canvas.Fill(eng::Ring{c, 34, 3}, Paint::Solid(Hex(0xB86A00, 0.8f)));
  canvas.Fill(eng::Star(c, 5, 20, 9), Paint::Solid(Hex(0xE08A00)));
  canvas.AddShadow({0, 0}, 1.2f, Hex(0x7A3A00));
  canvas.AddShadow({0, 4}, 3.0f, Hex(0x000000, 0.3f));
  return Finish(canvas);
}

// The game screen's top bar: a deep violet band with a lit lower rim, rounded at the bottom only; its
// last 12 pixels are the shadow it casts on the board.
Picture TopBar() {
  Canvas canvas(192, 162);
  // The boxes start 40 pixels outside the canvas at the top and sides, so the band runs right up
  // to those edges. This one ends at y 150 and the face over it at 144, leaving a 6 pixel dark
  // rim.
  canvas.Fill(RoundRect::Box(-40, -40, 272, 190, 36), Paint::Solid(Hex(0x2A1C70)));
  canvas.Fill(RoundRect::Box(-40, -40, 272, 184, 34),
              Paint::Linear({0, 0}, {0, 144}, {{0, Hex(0x3E2CA8)}, {0.65f, Hex(0x5C46D4)}, {1, Hex(0x7C66F0)}}));
  canvas.Fill(RoundRect::Box(-40, 132, 272, 8, 4), Paint::Solid(Hex(0xFFFFFF, 0.22f)), {Blend::Atop, 1, 2});
  canvas.AddShadow({0, 5}, 4.0f, Hex(0x0A0420, 0.55f));
  return Finish(canvas, {0.5f, 0.5f}, {48, 16, 48, 52});
}

// One even colour throughout, so 4 by 4 pixels are enough and stretching cannot show.
Picture Cover() {
  Canvas canvas(4, 4);
  canvas.FillAll(Paint::Solid(Color::White()));
  return Finish(canvas);
}

}  // namespace

// Only stores names and functions; nothing is painted until a recipe's draw is called. The lambdas
// capture nothing, so they share no state when they run on different threads.
void AddUiRecipes(std::vector<Recipe>& out) {
  out.push_back({"ui/panel", Panel});
  out.push_back({"ui/panel/inner", PanelInner});
  out.push_back({"ui/ribbon", Ribbon});
  out.push_back({"ui/button/green", [] {
                   return Button({Hex(0x8CEB4A), Hex(0x36B02A), Hex(0x1E7A1A), Hex(0x0E4A0E)});
                 }});
  out.push_back({"ui/button/blue", [] {
                   return Button({Hex(0x7AD2FF), Hex(0x2A86E8), Hex(0x1A52A8), Hex(0x0A2A66)});
                 }});
  out.push_back({"ui/button/red", [] {
                   return Button({Hex(0xFF8A8A), Hex(0xE8303E), Hex(0xA0141E), Hex(0x5A0810)});
                 }});
  out.push_back({"ui/button/orange", [] {
                   return Button({Hex(0xFFD86A), Hex(0xFF9A1E), Hex(0xC0600A), Hex(0x6A3004)});
                 }});
  out.push_back({"ui/button/gray", [] {
                   return Button({Hex(0xD8DEE8), Hex(0x9AA4B6), Hex(0x6A7486), Hex(0x3A4050)});
                 }});
  out.push_back({"ui/button/round", RoundButton});
  out.push_back({"ui/icon/close", [] {
                   return Icon([](Canvas& c, Paint w) {
                     c.Fill(Segment{{24, 24}, {72, 72}, 16}, w);
                     c.Fill(Segment{{72, 24}, {24, 72}, 16}, w);
                   });
                 }});
  out.push_back({"ui/icon/settings", [] { return Icon(GearGlyph); }});
  out.push_back(
      {"ui/icon/play", [] {
         // The triangle's box is centred on x 55, but its centre of area is at (30 + 80 + 30) / 3
         // = 46.7, close to the canvas middle, so it looks centred.
         return Icon([](Canvas& c, Paint w) { c.Fill(eng::Polygon{{{30, 18}, {80, 48}, {30, 78}}}, w); });
       }});
  out.push_back({"ui/icon/pause", [] {
                   return Icon([](Canvas& c, Paint w) {
                     c.Fill(RoundRect::Box(24, 18, 17, 60, 5), w);
                     c.Fill(RoundRect::Box(55, 18, 17, 60, 5), w);
                   });
                 }});
  out.push_back({"ui/icon/replay", [] { return Icon(ReplayGlyph); }});
  out.push_back({"ui/icon/home", [] { return Icon(HomeGlyph); }});
  out.push_back({"ui/icon/sound", [] { return Icon(SoundGlyph); }});
  out.push_back({"ui/icon/music", [] { return Icon(MusicGlyph); }});
  // Built from the same glyph function as the lit icon, so a change to SoundGlyph shows in both
  // states.
  out.push_back({"ui/icon/sound/off", [] { return Icon(Crossed(SoundGlyph)); }});
  out.push_back({"ui/icon/music/off", [] { return Icon(Crossed(MusicGlyph)); }});
  out.push_back({"ui/icon/plus", [] {
                   return Icon([](Canvas& c, Paint w) {
                     c.Fill(Segment{{48, 18}, {48, 78}, 18}, w);
                     c.Fill(Segment{{18, 48}, {78, 48}, 18}, w);
                   });
                 }});
  out.push_back({"ui/icon/coin", [] { return Icon(CoinGlyph); }});
  out.push_back({"ui/icon/lock", [] { return Icon(LockGlyph); }});
  out.push_back({"ui/icon/target", [] {
                   return Icon([](Canvas& c, Paint) { DrawChick(c, {48, 52}, 32, false); });
                 }});
  out.push_back({"ui/star/on", [] { return Star(128, true); }});
  out.push_back({"ui/star/off", [] { return Star(128, false); }});
  out.push_back({"ui/star/small/on", [] { return Star(48, true); }});
  out.push_back({"ui/star/small/off", [] { return Star(48, false); }});
  out.push_back({"ui/bar/frame", BarFrame});
  out.push_back({"ui/bar/fill", [] { return BarFill(Hex(0xFFE86A), Hex(0xF29A10)); }});
  out.push_back({"ui/bar/fill/power", [] { return BarFill(Hex(0xFF8AD8), Hex(0xD02A9A)); }});
  out.push_back({"ui/slot", Slot});
  out.push_back({"ui/bag", Bag});
  out.push_back({"ui/badge/best", BestBadge});
  out.push_back({"ui/cover", Cover});
  out.push_back({"ui/topbar", TopBar});
}

}  // namespace art
