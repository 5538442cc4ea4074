// Effect pictures: particles (white, tinted by the effect), the bomb's hexagon, the flying chick,
// the fire blade and the lightning strip.
#include <cmath>

#include "art/kit.hpp"
#include "art/recipes.hpp"
#include "engine/core/random.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Circle;
using eng::Paint;

// Circle and gradient share the radius 31, so the light has faded to nothing before the canvas
// edge and no rim shows.
Picture Spark() {
  Canvas canvas(64, 64);
  canvas.Fill(
      Circle{{32, 32}, 31},
      Paint::Radial({32, 32}, 31, {{0, Hex(0xFFFFFF)}, {0.25f, Hex(0xFFFFFF, 0.8f)}, {1, Hex(0xFFFFFF, 0)}}));
  return Finish(canvas);
}

Picture Glow() {
  Canvas canvas(128, 128);
  canvas.Fill(Circle{{64, 64}, 63},
              Paint::Radial({64, 64}, 63,
                            {{0, Hex(0xFFFFFF, 0.9f)}, {0.4f, Hex(0xFFFFFF, 0.35f)}, {1, Hex(0xFFFFFF, 0)}}));
  return Finish(canvas);
}

Picture Sparkle() {
  Canvas canvas(64, 64);
  canvas.Fill(eng::Star({32, 32}, 4, 30, 5, -90),
              Paint::Radial({32, 32}, 30, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFFFFF, 0.3f)}}));
  canvas.Fill(Circle{{32, 32}, 12}, Paint::Radial({32, 32}, 12, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFFFFF, 0)}}),
              {Blend::Add});
  return Finish(canvas);
}

Picture Shockwave() {
  Canvas canvas(128, 128);
  // The ring covers radii 47 to 61. The stops fall at 46.5, 54.6 and 62, so it is brightest along
  // its middle and clear at both edges.
  canvas.Fill(
      eng::Ring{{64, 64}, 54, 14},
      Paint::Radial({64, 64}, 62, {{0.75f, Hex(0xFFFFFF, 0)}, {0.88f, Hex(0xFFFFFF)}, {1, Hex(0xFFFFFF, 0)}}),
      {Blend::Over, 1, 4});
  return Finish(canvas);
}

Picture HexMark() {
  Canvas canvas(128, 128);
  const Vec2 c{64, 64};
  canvas.Fill(eng::RegularPolygon(c, 6, 60, -90),
              Paint::Radial(c, 62, {{0, Hex(0xFFFFFF, 0.15f)}, {1, Hex(0xFFFFFF, 0.6f)}}));
  const eng::Polygon edge = eng::RegularPolygon(c, 6, 56, -90);
  eng::Polyline outline{edge.points, 5};
  // A polyline stays open, so the first corner is repeated to draw the sixth side.
  outline.points.push_back(edge.points.front());
  Canvas line(128, 128);
  line.Fill(outline, Paint::Solid(Hex(0xFFFFFF)));
  // The blur works on a copy; the sharp line goes over it afterwards and keeps its edge.
  Canvas glow = line;
  glow.Blur(3);
  canvas.Draw(glow, {}, Blend::Over);
  canvas.Draw(line, {}, Blend::Over);
  return Finish(canvas);
}

Picture FlyingChick() {
  Canvas canvas(128, 128);
  // The wings reach at most 1.5 radii sideways, 45 pixels here, which leaves room on the canvas.
  DrawChick(canvas, {64, 70}, 30, true);
  return Finish(canvas);
}

Picture FireBlade() {
  Canvas canvas(128, 128);
  const Vec2 c{64, 64};
  // Four curved flame blades around a hot core.
  for (int i = 0; i < 4; ++i) {
    const float a = i * 90.0f;
    // One closed loop: out along the leading edge, then back along the trailing one, which is why
    // the second loop counts down. The first blade goes from radius 14 at 0 degrees to 60 at 70,
    // then from 54 at 70 back to 14 at -28, wide at the core and narrow at the tip.
    eng::Polygon blade;
    for (int k = 0; k <= 16; ++k) {
      const float t = static_cast<float>(k) / 16.0f;
      const float ang = (a + t * 70.0f) * eng::kDegToRad;
      blade.points.push_back(c + Vec2(std::cos(ang), std::sin(ang)) * (14 + 46 * t));
    }
    for (int k = 16; k >= 0; --k) {
      const float t = static_cast<float>(k) / 16.0f;
      const float ang = (a + t * 70.0f - 28.0f * (1 - t)) * eng::kDegToRad;
      blade.points.push_back(c + Vec2(std::cos(ang), std::sin(ang)) * (14 + 40 * t));
    }
    canvas.Fill(blade, Paint::Radial(c, 60, {{0, Hex(0xFFF6A0)}, {0.5f, Hex(0xFF9A1E)}, {1, Hex(0xE8380A)}}));
  }
  canvas.Fill(Circle{c, 18}, Paint::Radial(c, 18, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFC83A)}}));
  // Added last so that the glow surrounds the blades and the core together.
  canvas.AddShadow({0, 0}, 4.0f, Hex(0xFF7A00, 0.8f));
  return Finish(canvas);
}

Picture LightningStrip() {
  Canvas canvas(256, 64);
  // The fixed seed makes the strip the same each time it is painted.
  eng::Random random(77);
  // The first strand is the thick, opaque one and strays at most 11.2 pixels from the middle; the
  // two thin ones stray up to 14. Each has 17 points, from x 0 to 256, so it spans the full width.
  for (int strand = 0; strand < 3; ++strand) {
    eng::Polyline bolt{{}, strand == 0 ? 3.5f : 1.5f};
    for (int i = 0; i <= 16; ++i) {
      const float x = i * 256.0f / 16.0f;
      bolt.points.push_back({x, 32 + random.Range(-14.0f, 14.0f) * (strand == 0 ? 0.8f : 1.0f)});
    }
    canvas.Fill(bolt, Paint::Solid(Hex(0xFFFFFF, strand == 0 ? 1.0f : 0.7f)));
  }
  canvas.AddShadow({0, 0}, 4.0f, Hex(0x6AAEFF, 1.0f));
  return Finish(canvas);
}

Picture Smoke() {
  Canvas canvas(64, 64);
  canvas.Fill(Circle{{32, 32}, 30},
              Paint::Noise(9, 3, 5, {{0.2f, Hex(0xFFFFFF, 0.3f)}, {0.8f, Hex(0xFFFFFF, 0.95f)}}),
              {Blend::Over, 1, 14});
  return Finish(canvas);
}

Picture Confetti() {
  Canvas canvas(16, 24);
  // The slight grey on the right survives tinting as a darker side.
  canvas.Fill(eng::RoundRect::Box(2, 2, 12, 20, 3),
              Paint::Linear({0, 0}, {16, 0}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xD8D8D8)}}));
  return Finish(canvas);
}

}  // namespace

// Effects ask for these names, which do not all match the painters: "fx/star" is Sparkle,
// "fx/ring" is Shockwave and "fx/bird" is FlyingChick.
void AddFxRecipes(std::vector<Recipe>& out) {
  out.push_back({"fx/spark", Spark});
  out.push_back({"fx/glow", Glow});
  out.push_back({"fx/star", Sparkle});
  out.push_back({"fx/ring", Shockwave});
  out.push_back({"fx/hex", HexMark});
  out.push_back({"fx/bird", FlyingChick});
  out.push_back({"fx/blade", FireBlade});
  out.push_back({"fx/lightning", LightningStrip});
  out.push_back({"fx/smoke", Smoke});
  out.push_back({"fx/confetti", Confetti});
}

}  // namespace art
