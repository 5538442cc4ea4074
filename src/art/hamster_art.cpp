// The hamster that stands beside the cannon and hands it the balls: its parts for the figure
// assets/rigs/hamster.json, and a still picture of it for when that file cannot be read.
#include <cmath>

#include "art/figure_kit.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Circle;
using eng::Ellipse;
using eng::Paint;

// In FurLook's order: base, light, dark, ink.
const FurLook kFur{Hex(0xE89A52), Hex(0xFFD6A4), Hex(0xB0622A), Hex(0x5A2E10)};
const Color kCream = Hex(0xFFF3E0);
const Color kPink = Hex(0xF7A1AC);

// The canvas is 224 x 200 pixels and the fur ends at y 198, so the outline has just two rows below
// it. A taller body needs a taller canvas.
Picture Body() {
  Canvas canvas = PartCanvas(112, 100);
  const Vec2 c{112, 104};
  Fur(canvas, Ellipse{c, {104, 94}, 0}, c, 100, kFur);
  // The cream belly, softly edged, with a faint shade at its bottom.
  canvas.Fill(
      Ellipse{c + Vec2(0, 22), {66, 62}, 0},
      Paint::Linear(c + Vec2(0, -40), c + Vec2(0, 84), {{0, kCream}, {0.8f, kCream}, {1, Hex(0xF0D2B4)}}),
      {Blend::Atop, 1, 5});
  return Inked(canvas, kFur.ink);
}

// Painted from the back forwards: fur, stripe, cream, blush, nose, whiskers. The markings use Atop
// to stay within the fur. The cheeks need it, as they reach 110 pixels from the middle where the
// head is only about 108 wide.
Picture Head() {
  Canvas canvas = PartCanvas(128, 110);
  const Vec2 c{128, 116};
  Fur(canvas, Ellipse{c, {118, 100}, 0}, c, 110, kFur);
  // A darker stripe down the forehead, as hamsters have.
  canvas.Fill(Ellipse{c + Vec2(0, -66), {22, 40}, 0}, Paint::Solid(WithAlpha(kFur.dark, 0.45f)),
              {Blend::Atop, 1, 10});
  // Cream muzzle and puffed cheeks.
  for (int side = -1; side <= 1; side += 2)
    canvas.Fill(Ellipse{c + Vec2(58.0f * static_cast<float>(side), 40), {52, 42}, 0}, Paint::Solid(kCream),
                {Blend::Atop, 1, 6});
  // Fills the 12-pixel gap the two cheeks leave between them.
  canvas.Fill(Ellipse{c + Vec2(0, 44), {46, 38}, 0}, Paint::Solid(kCream), {Blend::Atop, 1, 4});
  // The blush has to follow the cream, which would otherwise cover it.
  for (int side = -1; side <= 1; side += 2)
    canvas.Fill(Ellipse{c + Vec2(70.0f * static_cast<float>(side), 30), {20, 12}, 0},
                Paint::Solid(Hex(0xFF7F8F, 0.55f)), {Blend::Atop, 1, 6});
  // Nose and whiskers.
  canvas.Fill(Ellipse{c + Vec2(0, 20), {11, 8}, 0},
              Paint::Radial(c + Vec2(-3, 17), 12, {{0, Hex(0xFFC0C8)}, {1, Hex(0xD8607A)}}));
  // The upper whisker on each side rises 8 pixels and the lower one drops 2, so the pair fans out.
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    for (int k = 0; k < 2; ++k)
      canvas.Fill(eng::Segment{c + Vec2(30 * s, 32.0f + 8.0f * static_cast<float>(k)),
                               c + Vec2(70 * s, 24.0f + 18.0f * static_cast<float>(k)), 1.6f},
                  Paint::Solid(WithAlpha(kFur.ink, 0.45f)), {Blend::Atop});
  }
  return Inked(canvas, kFur.ink);
}

Picture Ear() {
  Canvas canvas = PartCanvas(36, 36);
  const Vec2 c{36, 36};
  Fur(canvas, Circle{c, 32}, c, 32, kFur);
  // Small enough to leave a rim of fur all round: it reaches under 24 pixels from the ear's
  // middle, against a radius of 32.
  canvas.Fill(Circle{c + Vec2(2, 4), 19},
              Paint::Radial(c + Vec2(2, 10), 22, {{0, kPink}, {1, Shade(kPink, 0.8f)}}), {Blend::Atop, 1, 3});
  return Inked(canvas, kFur.ink);
}

Picture Foot() {
  Canvas canvas = PartCanvas(34, 18);
  const Vec2 c{34, 20};
  canvas.Fill(
      Ellipse{c, {30, 14}, 0},
      Paint::Radial(c + Vec2(-8, -6), 36, {{0, Hex(0xFFD8DC)}, {0.6f, kPink}, {1, Shade(kPink, 0.75f)}}));
  for (int i = -1; i <= 1; ++i)
    canvas.Fill(Circle{c + Vec2(14.0f * static_cast<float>(i), -8), 5}, Paint::Solid(Lighten(kPink, 0.35f)),
                {Blend::Atop});
  return Inked(canvas, kFur.ink);
}

}  // namespace

// One ear, arm and foot picture is enough, as the still places each of them twice.
void AddHamsterRecipes(std::vector<Recipe>& out) {
  out.push_back({"rig/hamster/body", Body});
  out.push_back({"rig/hamster/head", Head});
  out.push_back({"rig/hamster/ear", Ear});
  out.push_back({"rig/hamster/arm", [] { return Limb(22, 44, kFur, kPink); }});
  out.push_back({"rig/hamster/foot", Foot});
}

// The set-up pose of assets/rigs/hamster.json, flattened.
void AddHamsterStill(std::vector<CompositeRecipe>& out) {
  out.push_back({"rig/hamster/still", [](const ArtLibrary& library) {
                   // The order is the depth: the feet come before the body and the ears before the
                   // head, so their inner ends are hidden, and the arms come last to lie over the
                   // belly. Each size repeats the one its painter gave PartCanvas, so the pictures
                   // are drawn unscaled; change both together.
                   return Still(library, 150, 206,
                                {{"rig/shadow", {0, 2}, {120, 22}},
                                 {"rig/hamster/foot", {-24, 6}, {34, 18}},
                                 {"rig/hamster/foot", {24, 6}, {34, 18}},
                                 {"rig/hamster/ear", {-42, 180}, {36, 36}},
                                 {"rig/hamster/ear", {42, 180}, {36, 36}},
                                 {"rig/hamster/body", {0, 56}, {112, 100}},
                                 {"rig/hamster/head", {0, 144}, {128, 110}},
                                 {"rig/eye/open", {-22, 152}, {18, 22}},
                                 {"rig/eye/open", {22, 152}, {18, 22}},
                                 {"rig/mouth/smile", {0, 126}, {24, 14}},
                                 {"rig/hamster/arm", {-44, 54}, {22, 44}},
                                 {"rig/hamster/arm", {44, 54}, {22, 44}}});
                 }});
}

}  // namespace art
