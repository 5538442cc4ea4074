#pragma once
// The shared drawing vocabulary of the game's art: the palette, colour arithmetic, and the
// glossy sphere, emblems and symbols that several kinds of bubble and ball share.
#include <string_view>

#include "art/art_library.hpp"
#include "engine/render/paint/canvas.hpp"

namespace art {

using eng::Canvas;
using eng::Color;
using eng::Vec2;

// A finished drawing as a picture: pivot in the middle and no fixed border unless given.
Picture Finish(const Canvas& canvas, Vec2 pivot = {0.5f, 0.5f}, Slice slice = {});

Color Hex(unsigned rgb, float alpha = 1.0f);
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float k);    // towards black: k = 1 keeps, 0 is black
Color Lighten(Color c, float t);  // towards white by t
Color WithAlpha(Color c, float a);

// The seven bubble colours, indexed 0 .. 6 in kColourNames order.
Color BubbleColour(int index);
int ColourIndex(std::string_view name);  // -1 for an unknown name

// A shiny ball: base disc with a light source at the top left, bounce light at the bottom, a
// darker rim and outline, and specular highlights. `gloss` scales the highlights.
struct SphereLook {
  Color base;
  Color light;
  Color dark;
  Color rim;
  float gloss = 1.0f;
};
SphereLook LookOf(Color base);
void DrawSphere(Canvas& canvas, Vec2 center, float radius, const SphereLook& look);
// The sphere in two steps, so a symbol can sit between the body and its gloss.
void DrawSphereBody(Canvas& canvas, Vec2 center, float radius, const SphereLook& look);
// Atop keeps the gloss inside what is already drawn; Over lays it on translucent pictures.
void DrawSphereHighlights(Canvas& canvas, Vec2 center, float radius, float gloss,
                          eng::Blend blend = eng::Blend::Atop);

// A canvas-sized mask of the colour-blind emblem of a bubble colour (heart, drop, star, leaf,
// diamond, triangle, moon), white, centred at `center` with size `size`.
Canvas ColourEmblem(int colourIndex, int canvasSize, Vec2 center, float size);
// Lays a white mask on `canvas` as an embossed mark: a shade below, a light face on top.
void Emboss(Canvas& canvas, Canvas mask, Color face, Color shade, float depth, float opacity);

// A thick hand-drawn "3" of height `h` centred at `c` (for +3 and x3 marks).
eng::Polyline DigitThree(Vec2 c, float h, float width);
// A lightning bolt polygon fitting a box of `w` x `h` centred at `c`.
eng::Polygon Bolt(Vec2 c, float w, float h);
// A flame outline polygon: tip at the top, round base, `h` tall and `w` wide, centred at `c`.
eng::Polygon Flame(Vec2 c, float w, float h, float lean);
// A black round bomb with fuse and spark, body radius `r` centred at `c`.
void DrawBomb(Canvas& canvas, Vec2 c, float r);
// The target's chick (round, yellow, big eyes), body radius `r`; `flying` spreads its wings.
void DrawChick(Canvas& canvas, Vec2 c, float r, bool flying);
// Jagged crack lines from `origin`: `branches` rays, deterministic from `seed`.
eng::Polyline Crack(Vec2 origin, float angleDeg, float length, int kinks, unsigned seed, float width);

// A picture drawn on a square canvas of kBubbleSize with the usual centre and radius.
Vec2 BubbleCenter();
float BubbleRadius();

}  // namespace art
