// The level map's nodes and marker, and the soft painted backgrounds of the map and the game.
#include <cmath>
#include <string>

#include "art/kit.hpp"
#include "art/map_layout.hpp"
#include "art/recipes.hpp"
#include "engine/core/random.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Circle;
using eng::Ellipse;
using eng::Paint;

Picture Node(bool active) {
  Canvas canvas(120, 120);
  const Vec2 c{60, 56};
  const SphereLook look = active
                              ? SphereLook{Hex(0xFFA62A), Hex(0xFFE6A0), Hex(0xD8600A), Hex(0x7A2E00), 1.0f}
                              : SphereLook{Hex(0x9AA6C0), Hex(0xE0E6F2), Hex(0x5A6682), Hex(0x2A3248), 0.7f};
  canvas.Fill(Circle{c + Vec2(0, 6), 48}, Paint::Solid(Shade(look.dark, 0.8f)));
  canvas.Fill(Circle{c, 48},
              Paint::Linear(c + Vec2(0, -48), c + Vec2(0, 48), {{0, Hex(0xFFFFFF)}, {1, Hex(0xD8DEE8)}}));
  DrawSphere(canvas, c, 40, look);
  canvas.AddShadow({0, 0}, 1.2f, Shade(look.rim, 0.8f));
  canvas.AddShadow({0, 5}, 3.0f, Hex(0x000000, 0.3f));
  return Finish(canvas);
}

Picture Marker() {
  Canvas canvas(112, 144);
  const Vec2 c{56, 52};
  canvas.Fill(Ellipse{{56, 134}, {22, 6}, 0}, Paint::Solid(Hex(0x000000, 0.35f)), {Blend::Over, 1, 5});
  // A map pin: round head, point at the bottom on the node.
  eng::Polygon pin;
  for (int i = 0; i <= 40; ++i) {
    const float a = (140.0f + 260.0f * static_cast<float>(i) / 40.0f) * eng::kDegToRad;
    pin.points.push_back(c + Vec2(std::cos(a), std::sin(a)) * 44);
  }
  pin.points.push_back({56, 130});
  canvas.Fill(
      pin, Paint::Linear({0, 8}, {0, 130}, {{0, Hex(0xFF7A8A)}, {0.5f, Hex(0xF0304A)}, {1, Hex(0xA0142A)}}));
  canvas.Fill(Circle{c, 33}, Paint::Solid(Hex(0xFFFFFF)));
  DrawChick(canvas, c + Vec2(0, 3), 22, false);
  canvas.Fill(Ellipse{c + Vec2(-20, -26), {12, 6}, -35}, Paint::Solid(Hex(0xFFFFFF, 0.6f)),
              {Blend::Over, 1, 2});
  canvas.AddShadow({0, 0}, 1.2f, Hex(0x5A0818));
  return Finish(canvas, {0.5f, 130.0f / 144.0f});
}

struct Theme {
  Color sky, middle, edge;
  Color hillNear, hillFar;
  Color accent;
};

// Soft spots of light; `margin` keeps them that far from the top and bottom edges.
void SoftBokeh(Canvas& canvas, eng::Random& random, int count, Color colour, float margin = 0.0f) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  for (int i = 0; i < count; ++i) {
    const Vec2 p{random.Range(0.0f, w), random.Range(margin, h - margin)};
    const float r = random.Range(0.02f, 0.09f) * w;
    canvas.Fill(
        Circle{p, r},
        Paint::Radial(p, r, {{0, WithAlpha(colour, random.Range(0.08f, 0.22f))}, {1, WithAlpha(colour, 0)}}));
  }
}

// A game background: a calm vertical gradient with soft light, bokeh and a faint hex lattice, so
// bubbles stay the brightest things on screen.
Picture GameBackground(const Theme& theme, unsigned seed) {
  Canvas canvas(180, 320);
  canvas.FillAll(Paint::Linear({0, 0}, {0, 320}, {{0, theme.sky}, {0.55f, theme.middle}, {1, theme.edge}}));
  canvas.FillAll(Paint::Radial({90, 60}, 200,
                               {{0, WithAlpha(theme.accent, 0.35f)}, {1, WithAlpha(theme.accent, 0)}}, 1.3f));
  eng::Random random(seed);
  SoftBokeh(canvas, random, 22, Lighten(theme.accent, 0.5f));
  // Large faint hexagons echo the board without competing with it.
  for (int i = 0; i < 7; ++i) {
    const Vec2 p{random.Range(0.0f, 180.0f), random.Range(0.0f, 320.0f)};
    canvas.Fill(eng::RegularPolygon(p, 6, random.Range(14.0f, 30.0f), random.Range(-90.0f, -60.0f)),
                Paint::Solid(Hex(0xFFFFFF, random.Range(0.03f, 0.07f))), {Blend::Over, 1, 2});
  }
  canvas.FillAll(Paint::Linear({0, 230}, {0, 320}, {{0, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.25f)}}));
  return Finish(canvas);
}

// One piece of the scrolling map: meadows, hills, trees and clouds. Every piece starts and ends
// in the same green, and its road leaves the top where the next one's enters, so the pieces
// join without a seam in any order.
Picture MapPiece(int piece, int height, const Theme& theme, unsigned seed) {
  constexpr float kEdgeClear = 42.0f;  // pixels: a hill's half height and its trees
  Canvas canvas(180, height);
  const float h = static_cast<float>(height);
  canvas.FillAll(Paint::Linear(
      {0, 0}, {0, h},
      {{0, theme.edge}, {0.18f, theme.middle}, {0.5f, theme.sky}, {0.82f, theme.middle}, {1, theme.edge}}));
  eng::Random random(seed);
  for (int i = 0; i < 9; ++i) {
    // Hills and their trees stay clear of the top and bottom edges, where the next piece joins.
    const float y = kEdgeClear + (h - 2.0f * kEdgeClear) * static_cast<float>(i) / 8.0f;
    const bool left = i % 2 == 0;
    const Vec2 p{left ? random.Range(-10.0f, 40.0f) : random.Range(140.0f, 190.0f), y};
    const Color hill = i % 3 == 0 ? theme.hillFar : theme.hillNear;
    canvas.Fill(Ellipse{p, {random.Range(50.0f, 80.0f), random.Range(22.0f, 34.0f)}, 0},
                Paint::Linear(p + Vec2(0, -30), p + Vec2(0, 30),
                              {{0, Lighten(hill, 0.2f)}, {1, Shade(hill, 0.85f)}}));
    for (int t = 0; t < 3; ++t) {
      const Vec2 tree = p + Vec2(random.Range(-36.0f, 36.0f), random.Range(-18.0f, -6.0f));
      canvas.Fill(eng::RoundRect{tree + Vec2(0, 7), {1.6f, 5}, 1, 0}, Paint::Solid(Hex(0x7A4A24)));
      canvas.Fill(Circle{tree, random.Range(5.0f, 8.0f)},
                  Paint::Radial(tree + Vec2(-2, -2), 9,
                                {{0, Lighten(theme.hillNear, 0.35f)}, {1, Shade(theme.hillNear, 0.6f)}}));
    }
  }
  // The road the nodes stand on, from the same numbers as the map's node layout.
  const float scale = static_cast<float>(canvas.Width()) / kMapWidth;
  eng::Polyline road{{}, 0};
  // A little past both edges, so the road runs full width into the next piece.
  for (int i = -4; i <= 100; ++i) {
    const Vec2 p = MapRoadPoint(piece, static_cast<float>(i) / 96.0f);
    road.points.push_back({(p.x + kMapWidth * 0.5f) * scale, h - p.y * scale});
  }
  road.width = 76.0f * scale;
  canvas.Fill(road, Paint::Solid(Hex(0x8A5A2A, 0.55f)), {Blend::Over, 1, 2});
  road.width = 60.0f * scale;
  canvas.Fill(road, Paint::Solid(Hex(0xF4DCA0)));
  road.width = 40.0f * scale;
  canvas.Fill(road, Paint::Solid(Hex(0xFFF0C8, 0.8f)), {Blend::Over, 1, 2});
  for (int i = 0; i < 4; ++i) {
    const Vec2 cloud{random.Range(10.0f, 170.0f), h * random.Range(0.2f, 0.8f)};
    for (int k = 0; k < 3; ++k) {
      canvas.Fill(Circle{cloud + Vec2((k - 1) * 9.0f, k == 1 ? -4.0f : 0.0f), k == 1 ? 10.0f : 7.0f},
                  Paint::Solid(Hex(0xFFFFFF, 0.75f)), {Blend::Over, 1, 2});
    }
  }
  SoftBokeh(canvas, random, 10, Hex(0xFFFFFF), kEdgeClear);
  return Finish(canvas);
}

}  // namespace

void AddMapRecipes(std::vector<Recipe>& out) {
  out.push_back({"map/node/active", [] { return Node(true); }});
  out.push_back({"map/node/gray", [] { return Node(false); }});
  out.push_back({"map/marker", Marker});
  const Theme games[] = {
      {Hex(0x3A4FB8), Hex(0x5A3CA8), Hex(0x24164E), Hex(0), Hex(0), Hex(0x9AD8FF)},
      {Hex(0x1E8A9A), Hex(0x1E5C8A), Hex(0x0E2444), Hex(0), Hex(0), Hex(0x9AFFD8)},
      {Hex(0xF08A6A), Hex(0xB8467A), Hex(0x3A1648), Hex(0), Hex(0), Hex(0xFFE0A0)},
      {Hex(0x1C2A66), Hex(0x141C48), Hex(0x080A1E), Hex(0), Hex(0), Hex(0x8A9AFF)},
  };
  for (int i = 0; i < 4; ++i) {
    out.push_back({"bg/game/" + std::to_string(i),
                   [theme = games[i], i] { return GameBackground(theme, 40u + static_cast<unsigned>(i)); }});
  }
  const Color edge = Hex(0x8ED46A);
  const Theme maps[] = {
      {Hex(0xB8EE8A), Hex(0x9CDC72), edge, Hex(0x5CB84A), Hex(0x3C9A3E), Hex(0)},
      {Hex(0xFFD88A), Hex(0xC8D870), edge, Hex(0xE89A3A), Hex(0xC86A2A), Hex(0)},
      {Hex(0xDDF4FF), Hex(0xA8DCC8), edge, Hex(0x9ACCE8), Hex(0x6AA8D0), Hex(0)},
      {Hex(0xFFC8E8), Hex(0xC8D0A0), edge, Hex(0xE890C8), Hex(0xB868B8), Hex(0)},
  };
  for (int i = 0; i < kMapPieces; ++i) {
    out.push_back({"bg/map/" + std::to_string(i), [theme = maps[i], i] {
                     return MapPiece(i, kMapPieceHeights[i] / 4, theme, 80u + static_cast<unsigned>(i));
                   }});
  }
}

}  // namespace art
