// Pictures of the small effect components: the light dot that crawls along the play area's
// edges, and the map's spider with its thread.
#include <cmath>

#include "art/kit.hpp"
#include "art/recipes.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Circle;
using eng::Ellipse;
using eng::Paint;

// One dot of an edge strip, a tile the strip repeats: it is as tall as the dots are apart.
Picture EdgeDot() {
  Canvas canvas(16, 22);
  canvas.Fill(Circle{{8, 11}, 7.5f},
              Paint::Radial({8, 11}, 7.5f, {{0, Hex(0xFFF6C0, 0.9f)}, {1, Hex(0xFFC040, 0)}}));
  canvas.Fill(Circle{{8, 11}, 3.2f}, Paint::Solid(Hex(0xFFFFFF)));
  return Finish(canvas);
}

Picture Thread() {
  Canvas canvas(6, 32);
  canvas.Fill(eng::RoundRect::Box(1.5f, 0, 3, 32, 0), Paint::Solid(Hex(0xF4F4FF, 0.9f)));
  return Finish(canvas);
}

Picture Spider() {
  Canvas canvas(112, 112);
  const Vec2 c{56, 60};
  const Color leg = Hex(0x2A1E3A);
  // Four legs a side, bent at the knee, drawn under the body.
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 4; ++i) {
      const float angle = (-50.0f + 30.0f * static_cast<float>(i)) * eng::kDegToRad;
      const Vec2 hip = c + Vec2(static_cast<float>(side) * 14.0f, 4.0f + 4.0f * static_cast<float>(i) - 6.0f);
      const Vec2 knee =
          hip + Vec2(static_cast<float>(side) * std::cos(angle) * 24.0f, std::sin(angle) * 24.0f - 8.0f);
      const Vec2 foot = knee + Vec2(static_cast<float>(side) * 12.0f, 18.0f);
      canvas.Fill(eng::Polyline{{hip, knee, foot}, 4.5f}, Paint::Solid(leg));
    }
  }
  canvas.Fill(Ellipse{c, {24, 22}, 0},
              Paint::Radial(c + Vec2(-8, -10), 34, {{0, Hex(0x6A4A8E)}, {1, Hex(0x2A1E3A)}}));
  canvas.AddShadow({0, 3}, 3.0f, Hex(0x000000, 0.35f));
  // A friendly face: big eyes looking down at the map, a small smile.
  for (int side = -1; side <= 1; side += 2) {
    const Vec2 eye = c + Vec2(static_cast<float>(side) * 9.0f, -2.0f);
    canvas.Fill(Circle{eye, 7.5f}, Paint::Solid(Hex(0xFFFFFF)));
    canvas.Fill(Circle{eye + Vec2(0, 2.5f), 3.8f}, Paint::Solid(Hex(0x141020)));
    canvas.Fill(Circle{eye + Vec2(-1.5f, 0.5f), 1.4f}, Paint::Solid(Hex(0xFFFFFF)));
  }
  canvas.Fill(eng::Arc{c + Vec2(0, 8), 6, 30, 150, 2.2f}, Paint::Solid(Hex(0xFF9AB8)));
  canvas.Fill(Circle{c + Vec2(-8, -14), 5}, Paint::Solid(Hex(0xFFFFFF, 0.35f)), {Blend::Over, 1, 3});
  return Finish(canvas);
}

}  // namespace

void AddEffectRecipes(std::vector<Recipe>& out) {
  out.push_back({"fx/edge_dot", EdgeDot});
  out.push_back({"map/thread", Thread});
  out.push_back({"map/spider", Spider});
}

}  // namespace art
