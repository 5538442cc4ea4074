// Active bubbles: the target with its chick, fire, lightning, the two bombs, plus-three and the
// rainbow flower.
#include <cmath>

#include "art/kit.hpp"
#include "art/recipes.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Circle;
using eng::Ellipse;
using eng::Paint;

// A glowing mark: the shape blurred in `glow` behind, then filled with `fill`.
void GlowingShape(Canvas& canvas, const eng::Shape& shape, const Paint& fill, Color glow, float sigma) {
  // The halo gets a canvas of its own because Blur acts on a whole canvas; blurring the target
  // would also soften the sphere already painted there.
  Canvas halo(canvas.Width(), canvas.Height());
  halo.Fill(shape, Paint::Solid(glow));
  halo.Blur(sigma);
  // Atop paints only where the canvas is already covered, so the sphere body must be drawn before
  // this call, and the glow cannot spill past the disc.
  canvas.Draw(halo, {}, Blend::Atop);
  canvas.Fill(shape, fill, {Blend::Atop});
}

// Works from back to front: sphere, chick, rim, highlights. The highlights come last so that they
// lie over the rim as well as the chick.
Picture Target() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  DrawSphereBody(canvas, c, r, {Hex(0x9ED8FF), Hex(0xEAF7FF), Hex(0x4D9BE0), Hex(0x1F5C9C), 1.0f});
  // Y grows downward, so the positive offset sets the chick slightly below the middle.
  DrawChick(canvas, c + Vec2(0, 0.08f * r), 0.5f * r, false);
  // A golden rim marks the level's goal.
  canvas.Fill(eng::Ring{c, r - 3.0f, 6.0f},
              Paint::Linear(c + Vec2(0, -r), c + Vec2(0, r),
                            {{0, Hex(0xFFF1A0)}, {0.5f, Hex(0xF5B818)}, {1, Hex(0xB86A00)}}),
              {Blend::Atop});
  // A thin dark line closes the inner edge of the rim. The gold ring covers r - 6 to r and this
  // one r - 7.1 to r - 5.9, so they overlap by a hair and no gap shows between them.
  canvas.Fill(eng::Ring{c, r - 6.5f, 1.2f}, Paint::Solid(Hex(0x8A4A00, 0.6f)), {Blend::Atop});
  DrawSphereHighlights(canvas, c, r, 0.9f, Blend::Over);
  return Finish(canvas);
}

// Three flames are stacked, each smaller, lower and paler than the one before. The order matters:
// a larger flame drawn later would hide the ones inside it.
Picture Fire() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  DrawSphereBody(canvas, c, r, {Hex(0xE8411C), Hex(0xFFB080), Hex(0x8E1408), Hex(0x4A0804), 1.0f});
  // The outer stop has zero alpha, so the warm light fades out at the edge of its circle instead
  // of ending in a visible line.
  canvas.Fill(
      Circle{c + Vec2(0, 0.25f * r), 0.75f * r},
      Paint::Radial(c + Vec2(0, 0.25f * r), 0.75f * r, {{0, Hex(0xFFD23A, 0.8f)}, {1, Hex(0xFF6A00, 0)}}),
      {Blend::Atop});
  GlowingShape(canvas, Flame(c + Vec2(0, -0.02f * r), 1.4f * r, 1.62f * r, 0.12f),
               Paint::Linear(c + Vec2(0, -0.75f * r), c + Vec2(0, 0.75f * r),
                             {{0, Hex(0xFFC43A)}, {0.6f, Hex(0xFF7A12)}, {1, Hex(0xF24A0A)}}),
               Hex(0xFFB000, 0.8f), 5);
  // The last argument changes sign from flame to flame (0.12, -0.1, 0.05), so the inner shapes are
  // not plain scaled copies of the outer one.
  canvas.Fill(
      Flame(c + Vec2(0, 0.22f * r), 0.85f * r, 1.05f * r, -0.1f),
      Paint::Linear(c + Vec2(0, -0.2f * r), c + Vec2(0, 0.7f * r), {{0, Hex(0xFFF27A)}, {1, Hex(0xFFC21E)}}),
      {Blend::Atop});
  canvas.Fill(Flame(c + Vec2(0, 0.42f * r), 0.42f * r, 0.56f * r, 0.05f), Paint::Solid(Hex(0xFFFDE8)),
              {Blend::Atop});
  DrawSphereHighlights(canvas, c, r, 0.9f);
  return Finish(canvas);
}

// The pale light behind the bolt is painted before GlowingShape, so the bolt and its halo stay on
// top of it.
Picture Lightning() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  DrawSphereBody(canvas, c, r, {Hex(0x4B34C8), Hex(0xA898FF), Hex(0x231276), Hex(0x110838), 1.0f});
  canvas.Fill(Circle{c, 0.8f * r},
              Paint::Radial(c, 0.8f * r, {{0, Hex(0x9FD8FF, 0.6f)}, {1, Hex(0x5A60FF, 0)}}), {Blend::Atop});
  GlowingShape(canvas, Bolt(c + Vec2(0.02f * r, 0), 1.05f * r, 1.45f * r),
               Paint::Linear(c + Vec2(0, -0.7f * r), c + Vec2(0, 0.7f * r),
                             {{0, Hex(0xFFFBD0)}, {0.5f, Hex(0xFFE23A)}, {1, Hex(0xFFA800)}}),
               Hex(0xFFF4A0, 0.95f), 4);
  for (int i = 0; i < 4; ++i) {
    // The 45 degree start puts the four sparks on the diagonals (45, 135, 225, 315), clear of the
    // bolt's upright axis.
    const float a = (i * 90.0f + 45.0f) * eng::kDegToRad;
    // A spark reaches 0.66r + 0.1r = 0.76r from the centre, so it stays well inside the disc.
    const Vec2 p = c + Vec2(std::cos(a), std::sin(a)) * 0.66f * r;
    canvas.Fill(eng::Star(p, 4, 0.1f * r, 0.025f * r, 0), Paint::Solid(Hex(0xE8F4FF)), {Blend::Atop});
  }
  DrawSphereHighlights(canvas, c, r, 0.9f);
  return Finish(canvas);
}

// Draws both bomb bubbles. `triple` picks the shell colours and adds the badge; the stripes, the
// bomb and the highlights are shared, so a change to them shows in both pictures.
Picture BoardBomb(bool triple) {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  const SphereLook shell = triple
                               ? SphereLook{Hex(0xFF6A1E), Hex(0xFFC08A), Hex(0xB82A08), Hex(0x5E1204), 1.0f}
                               : SphereLook{Hex(0xF8D048), Hex(0xFFF4B8), Hex(0xD0800C), Hex(0x7A3E00), 1.0f};
  DrawSphereBody(canvas, c, r, shell);
  // Warning stripes behind the bomb.
  for (int i = 0; i < 12; ++i) {
    // Twelve wedges start 30 degrees apart and are 15 wide, which leaves equal gaps: wedge 1
    // covers 30 to 45, and 45 to 60 stays bare.
    const float a0 = i * 30.0f;
    // The outer corners lie at 1.2r so that the wedge's straight outer side falls beyond the disc.
    // Atop then trims it, and the stripe ends on the round rim.
    canvas.Fill(
        eng::Polygon{{c, c + Vec2(std::cos(a0 * eng::kDegToRad), std::sin(a0 * eng::kDegToRad)) * 1.2f * r,
                      c + Vec2(std::cos((a0 + 15) * eng::kDegToRad), std::sin((a0 + 15) * eng::kDegToRad)) *
                              1.2f * r}},
        Paint::Solid(WithAlpha(shell.light, 0.28f)), {Blend::Atop});
  }
  canvas.Fill(eng::Ring{c, 0.9f * r, 0.08f * r}, Paint::Solid(WithAlpha(shell.dark, 0.5f)), {Blend::Atop});
  // The bomb is drawn on its own canvas and laid on with Atop, which cuts off whatever would stick
  // out of the shell.
  Canvas bomb(kBubbleSize, kBubbleSize);
  DrawBomb(bomb, c + Vec2(-0.02f * r, 0.02f * r), 0.74f * r);
  canvas.Draw(bomb, {}, Blend::Atop);
  if (triple) {
    // The badge centre is about 0.71r from the middle, so with its radius of 0.3r it just reaches
    // the rim, where Atop trims its border.
    const Vec2 badge = c + Vec2(0.5f * r, 0.5f * r);
    canvas.Fill(
        Circle{badge, 0.3f * r},
        Paint::Radial(badge + Vec2(-0.1f * r, -0.1f * r), 0.4f * r, {{0, Hex(0xFFF3A0)}, {1, Hex(0xF0A000)}}),
        {Blend::Atop});
    canvas.Fill(eng::Ring{badge, 0.3f * r, 0.05f * r}, Paint::Solid(Hex(0x8A4000)), {Blend::Atop});
    canvas.Fill(DigitThree(badge, 0.34f * r, 0.08f * r), Paint::Solid(Hex(0x7A2A00)), {Blend::Atop});
  }
  DrawSphereHighlights(canvas, c, r, 0.8f);
  return Finish(canvas);
}

Picture Plus3() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  DrawSphereBody(canvas, c, r, {Hex(0x22C9A0), Hex(0xA8FFE4), Hex(0x0C7F68), Hex(0x05453A), 1.0f});
  // Both strokes and the digit are joined into one mark before embossing. Embossed one by one, the
  // two strokes would show an edge where they cross.
  Canvas mark(kBubbleSize, kBubbleSize);
  const Vec2 plus = c + Vec2(-0.36f * r, 0.04f * r);
  mark.Fill(eng::Segment{plus + Vec2(-0.2f * r, 0), plus + Vec2(0.2f * r, 0), 0.15f * r},
            Paint::Solid(Color::White()));
  mark.Fill(eng::Segment{plus + Vec2(0, -0.2f * r), plus + Vec2(0, 0.2f * r), 0.15f * r},
            Paint::Solid(Color::White()));
  mark.Fill(DigitThree(c + Vec2(0.24f * r, 0.03f * r), 0.8f * r, 0.16f * r), Paint::Solid(Color::White()));
  Emboss(canvas, mark, Hex(0xFFFFFF), Hex(0x04382E, 0.75f), 3.0f, 1.0f);
  DrawSphereHighlights(canvas, c, r, 0.9f);
  return Finish(canvas);
}

Picture RainbowFlower() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  DrawSphereBody(canvas, c, r, {Hex(0xE8F8E0), Hex(0xFFFFFF), Hex(0x9CCB8C), Hex(0x4C7A40), 1.0f});
  // One colour per petal; the loop below runs to 6 and indexes this table, so the two must change
  // together.
  const unsigned petals[] = {0xFF4A5A, 0xFF9A2A, 0xFFD83A, 0x4CCB48, 0x2FA8F0, 0xA058E8};
  Canvas flower(kBubbleSize, kBubbleSize);
  for (int i = 0; i < 6; ++i) {
    // The first petal points straight up, and the rest follow clockwise because y grows downward.
    // The same angle turns the ellipse, so its long axis points away from the centre.
    const float deg = i * 60.0f - 90.0f;
    const float a = deg * eng::kDegToRad;
    const Vec2 p = c + Vec2(std::cos(a), std::sin(a)) * 0.4f * r;
    const Color petal = Hex(petals[i]);
    // The gradient is centred on the flower, not on the petal, so all petals shade alike from pale
    // root to darker tip. A petal spans 0.06r to 0.74r, within the gradient's 0.8r.
    flower.Fill(Ellipse{p, {0.34f * r, 0.22f * r}, deg},
                Paint::Radial(c, 0.8f * r,
                              {{0.2f, Lighten(petal, 0.5f)}, {0.75f, petal}, {1.0f, Shade(petal, 0.75f)}}));
  }
  // The shadow is added while the flower is still alone on its canvas, so it follows the petals
  // and not the sphere's outline.
  flower.AddShadow({0, 2.5f}, 2.0f, Hex(0x2C4A20, 0.45f));
  canvas.Draw(flower, {}, Blend::Atop);
  canvas.Fill(
      Circle{c, 0.22f * r},
      Paint::Radial(c + Vec2(-0.06f * r, -0.06f * r), 0.26f * r, {{0, Hex(0xFFF6B0)}, {1, Hex(0xF0A010)}}),
      {Blend::Atop});
  for (int i = 0; i < 7; ++i) {
    // 51.4 degrees is close to a seventh of a circle, which spaces the seven dots evenly.
    const float a = (i * 51.4f) * eng::kDegToRad;
    canvas.Fill(Circle{c + Vec2(std::cos(a), std::sin(a)) * 0.12f * r, 0.03f * r},
                Paint::Solid(Hex(0xB86800, 0.7f)), {Blend::Atop});
  }
  DrawSphereHighlights(canvas, c, r, 0.9f);
  return Finish(canvas);
}

}  // namespace

// The names are the keys by which the pictures are later found. A recipe's draw takes no
// arguments, so the two BoardBomb variants are wrapped in lambdas that fix `triple`.
void AddActiveRecipes(std::vector<Recipe>& out) {
  out.push_back({"bubble/Target", Target});
  out.push_back({"bubble/Fire", Fire});
  out.push_back({"bubble/Lightning", Lightning});
  out.push_back({"bubble/BombH", [] { return BoardBomb(false); }});
  out.push_back({"bubble/BombH3", [] { return BoardBomb(true); }});
  out.push_back({"bubble/Plus3", Plus3});
  out.push_back({"bubble/RainbowFlower", RainbowFlower});
}

}  // namespace art
