// The monkey beside the power bar that hands out the power balls: its parts for the figure
// assets/rigs/monkey.json, and a still picture of it for when that file cannot be read.
#include <cmath>

#include "art/figure_kit.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Circle;
using eng::Ellipse;
using eng::Paint;

// The parts drawn here share this one coat, so they match where they overlap at the joints; its
// `ink` is the colour handed to Inked for the outline.
const FurLook kFur{Hex(0x94562E), Hex(0xD09058), Hex(0x5A2E14), Hex(0x2E1406)};
const Color kFace = Hex(0xF5CFA0);

Picture Body() {
  Canvas canvas = PartCanvas(84, 76);
  const Vec2 c{84, 78};
  Fur(canvas, Ellipse{c, {78, 70}, 0}, c, 76, kFur);
  // The pale belly is centred 16 pixels below the fur's centre and spans y 48 to 140, so a strip
  // of fur still shows beneath it, where the body ends at 148.
  canvas.Fill(Ellipse{c + Vec2(0, 16), {46, 46}, 0},
              Paint::Radial(c + Vec2(-10, 0), 60, {{0, Lighten(kFace, 0.3f)}, {1, kFace}}),
              {Blend::Atop, 1, 5});
  return Inked(canvas, kFur.ink);
}

Picture Head() {
  Canvas canvas = PartCanvas(112, 96);
  const Vec2 c{112, 100};
  Fur(canvas, Ellipse{c, {104, 88}, 0}, c, 100, kFur);
  // A tuft on the crown.
  canvas.Fill(eng::Polygon{{c + Vec2(-14, -84), c + Vec2(6, -104), c + Vec2(2, -80), c + Vec2(22, -92),
                            c + Vec2(14, -72)}},
              Paint::Solid(kFur.base));
  // The pale face: round patches round the eyes joined over a broad muzzle.
  const Paint face = Paint::Radial(c + Vec2(-16, -10), 110, {{0, Lighten(kFace, 0.35f)}, {1, kFace}});
  // The face patches share one opaque paint anchored to the head's centre, not to each shape, so
  // they merge without a visible join. The two eye circles reach 4 pixels past the middle line
  // (-34 + 38), which closes the gap between them.
  canvas.Fill(Circle{c + Vec2(-34, -8), 38}, face, {Blend::Atop});
  canvas.Fill(Circle{c + Vec2(34, -8), 38}, face, {Blend::Atop});
  canvas.Fill(Ellipse{c + Vec2(0, 42), {66, 40}, 0}, face, {Blend::Atop});
  canvas.Fill(Ellipse{c + Vec2(0, 26), {30, 20}, 0}, face, {Blend::Atop});
  // The step of 2 visits -1 and 1 and skips 0, so `s` mirrors each x offset: nostrils at 9 and
  // cheeks at 56 pixels either side.
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    canvas.Fill(Ellipse{c + Vec2(9 * s, 26), {4, 3}, 0}, Paint::Solid(Shade(kFur.dark, 0.8f)));
    canvas.Fill(Ellipse{c + Vec2(56 * s, 36), {16, 10}, 0}, Paint::Solid(Hex(0xFF8A7A, 0.45f)),
                {Blend::Atop, 1, 6});
  }
  return Inked(canvas, kFur.ink);
}

Picture Ear() {
  Canvas canvas = PartCanvas(32, 32);
  const Vec2 c{32, 32};
  Fur(canvas, Circle{c, 28}, c, 28, kFur);
  canvas.Fill(Circle{c + Vec2(0, 2), 17}, Paint::Radial(c, 18, {{0, Shade(kFace, 0.85f)}, {1, kFace}}),
              {Blend::Atop, 1, 3});
  return Inked(canvas, kFur.ink);
}

Picture Tail() {
  Canvas canvas = PartCanvas(40, 52);
  // A curl: up from the bottom left, round to a spiral tip at the top right.
  eng::Polyline tail{{}, 11};
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    // The angle falls from 200 to -200 degrees, a little over one full turn, while the radius
    // shrinks from 28 to 14, so the end winds up inside the curl.
    const float a = (200.0f - 400.0f * t) * eng::kDegToRad;
    const float r = 28.0f - 14.0f * t;
    // Squaring (1 - t) makes the centre climb fast, then settle: y is 86 at the start, 48.5
    // halfway and 36 at the end. The slow finish lets the last part wind round nearly the same
    // centre as a spiral.
    const Vec2 centre{46.0f, 36.0f + 50.0f * (1.0f - t) * (1.0f - t)};
    tail.points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * r);
  }
  canvas.Fill(tail, Paint::Linear({0, 104}, {80, 0}, {{0, kFur.dark}, {0.5f, kFur.base}, {1, kFur.light}}));
  return Inked(canvas, kFur.ink);
}

}  // namespace

void AddMonkeyRecipes(std::vector<Recipe>& out) {
  out.push_back({"rig/monkey/body", Body});
  out.push_back({"rig/monkey/head", Head});
  out.push_back({"rig/monkey/ear", Ear});
  out.push_back({"rig/monkey/tail", Tail});
  // One arm and one leg picture serve both sides. The first two numbers are the same pair the
  // still gives for the part, so change them together.
  out.push_back({"rig/monkey/arm", [] { return Limb(18, 52, kFur, kFace); }});
  out.push_back({"rig/monkey/leg", [] { return Limb(22, 34, kFur, kFace); }});
}

// The set-up pose of assets/rigs/monkey.json, flattened.
void AddMonkeyStill(std::vector<CompositeRecipe>& out) {
  // Positions here count y upwards (the head is at 126, the legs at 17), unlike the part canvases,
  // where y grows downwards. Each monkey part's last pair repeats the numbers its picture was made
  // with. Both ears use one picture, listed before the head so that it covers their inner sides.
  // The shadow, eyes and mouth come from recipes other than AddMonkeyRecipes.
  out.push_back({"rig/monkey/still", [](const ArtLibrary& library) {
                   return Still(library, 150, 180,
                                {{"rig/shadow", {0, 2}, {100, 18}},
                                 {"rig/monkey/tail", {40, 52}, {40, 52}},
                                 {"rig/monkey/leg", {-18, 17}, {22, 34}},
                                 {"rig/monkey/leg", {18, 17}, {22, 34}},
                                 {"rig/monkey/body", {0, 54}, {84, 76}},
                                 {"rig/monkey/ear", {-54, 130}, {32, 32}},
                                 {"rig/monkey/ear", {54, 130}, {32, 32}},
                                 {"rig/monkey/head", {0, 126}, {112, 96}},
                                 {"rig/eye/open", {-17, 132}, {16, 20}},
                                 {"rig/eye/open", {17, 132}, {16, 20}},
                                 {"rig/mouth/smile", {0, 104}, {24, 14}},
                                 {"rig/monkey/arm", {-34, 54}, {18, 52}},
                                 {"rig/monkey/arm", {34, 54}, {18, 52}}});
                 }});
}

}  // namespace art
