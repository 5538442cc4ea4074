// The tutorial's pointers: a gloved hand whose fingertip taps the spot it points at, and a fat
// arrow for the way to drag. Both carry the icons' dark edge and drop shadow, so they read over
// the board and over the dimming cover alike.
#include "art/kit.hpp"
#include "art/recipes.hpp"

namespace art {
namespace {

using eng::Circle;
using eng::Paint;
using eng::RoundRect;
using eng::Segment;

constexpr unsigned kGlove = 0xFFFFFF;
constexpr unsigned kGloveShade = 0xD6DCEC;
constexpr unsigned kEdge = 0x1A2040;

void Outline(Canvas& canvas) {
  canvas.AddShadow({0, 0}, 1.6f, Hex(kEdge, 0.95f));
  canvas.AddShadow({4, 6}, 3.0f, Hex(0x000000, 0.35f));
}

// The fingertip is at the top middle of the picture (its pivot), so the hand taps where placed.
Picture Hand() {
  Canvas canvas(128, 160);
  const Paint glove = Paint::Linear({20, 0}, {110, 0}, {{0, Hex(kGlove)}, {1, Hex(kGloveShade)}});
  canvas.Fill(Segment{{56, 16}, {56, 88}, 26}, glove);   // the pointing finger
  canvas.Fill(Segment{{80, 74}, {80, 100}, 24}, glove);  // folded fingers
  canvas.Fill(Segment{{100, 82}, {100, 106}, 22}, glove);
  canvas.Fill(Segment{{30, 96}, {16, 72}, 22}, glove);                           // thumb
  canvas.Fill(RoundRect::Box(26, 80, 88, 64, 26), glove);                        // palm
  canvas.Fill(RoundRect::Box(34, 134, 72, 20, 8), Paint::Solid(Hex(0x4A8CF0)));  // cuff
  canvas.Fill(Segment{{68, 92}, {68, 104}, 3}, Paint::Solid(Hex(kGloveShade)));
  canvas.Fill(Segment{{90, 96}, {90, 108}, 3}, Paint::Solid(Hex(kGloveShade)));
  Outline(canvas);
  return Finish(canvas, {56.0f / 128.0f, 4.0f / 160.0f});
}

// Points up; the pivot is its tip.
Picture Arrow() {
  Canvas canvas(96, 160);
  const Paint gold =
      Paint::Linear({0, 0}, {0, 160}, {{0, Hex(0xFFF08A)}, {0.5f, Hex(0xFFC21E)}, {1, Hex(0xE07A00)}});
  canvas.Fill(eng::Polygon{{{48, 8}, {90, 64}, {64, 64}, {64, 150}, {32, 150}, {32, 64}, {6, 64}}}, gold);
  canvas.Fill(eng::Polygon{{{48, 20}, {74, 56}, {48, 50}}}, Paint::Solid(Hex(0xFFFFFF, 0.45f)));
  Outline(canvas);
  return Finish(canvas, {0.5f, 8.0f / 160.0f});
}

// The soft ring the hand taps on.
Picture TapRing() {
  Canvas canvas(96, 96);
  canvas.Fill(eng::Arc{{48, 48}, 36, 0.0f, 360.0f, 8}, Paint::Solid(Hex(0xFFFFFF, 0.9f)));
  canvas.Fill(Circle{{48, 48}, 28}, Paint::Solid(Hex(0xFFFFFF, 0.25f)));
  canvas.AddShadow({0, 0}, 2.0f, Hex(0x2A86E8, 0.8f));
  return Finish(canvas);
}

}  // namespace

void AddTutorialRecipes(std::vector<Recipe>& out) {
  out.push_back({"ui/tutorial/hand", Hand});
  out.push_back({"ui/tutorial/arrow", Arrow});
  out.push_back({"ui/tutorial/ring", TapRing});
}

}  // namespace art
