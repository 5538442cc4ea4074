// The tutorial's pointers: a gloved hand whose fingertip taps the spot it points at, and a fat
// arrow for the way to drag; and the rank medals of the friends panel. Both carry the icons' dark edge and
// drop shadow, so they read over the board and over the dimming cover alike.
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

// A round medal behind a friend's rank: gold, silver and bronze for the top three, blue after.
Picture RankMedal(unsigned light, unsigned mid, unsigned dark) {
  Canvas canvas(96, 96);
  const Vec2 c{48, 48};
  canvas.Fill(Circle{c, 42},
              Paint::Linear(c + Vec2(0, -42), c + Vec2(0, 42), {{0, Hex(light)}, {1, Hex(dark)}}));
  canvas.Fill(Circle{c, 33},
              Paint::Linear(c + Vec2(0, 33), c + Vec2(0, -33), {{0, Hex(light)}, {1, Hex(mid)}}));
  DrawSphereHighlights(canvas, c, 42, 0.6f);
  Outline(canvas);
  return Finish(canvas);
}

}  // namespace

void AddTutorialRecipes(std::vector<Recipe>& out) {
  out.push_back({"ui/tutorial/hand", Hand});
  out.push_back({"ui/tutorial/arrow", Arrow});
  out.push_back({"ui/tutorial/ring", TapRing});
  out.push_back({"ui/rank/1", [] { return RankMedal(0xFFF0A0, 0xF2B01E, 0xB87400); }});
  out.push_back({"ui/rank/2", [] { return RankMedal(0xF4F6FA, 0xB8C0CC, 0x6A7486); }});
  out.push_back({"ui/rank/3", [] { return RankMedal(0xFFD0A0, 0xD08040, 0x8A4A1A); }});
  out.push_back({"ui/rank/other", [] { return RankMedal(0xBFE6FF, 0x4A9CF0, 0x1A52A8); }});
}

}  // namespace art
