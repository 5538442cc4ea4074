// The colour bubbles and their variants: plain, warp and the colour-ice shell.
#include <cmath>
#include <string>

#include "art/kit.hpp"
#include "art/recipes.hpp"

namespace art {
namespace {

using eng::Blend;
using eng::Paint;

// Body, emblem and highlights all take their tones from one SphereLook, so the parts of a bubble
// stay matched when its base colour changes.
Picture ColourBubble(int colour) {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  const SphereLook look = LookOf(BubbleColour(colour));
  DrawSphereBody(canvas, c, r, look);
  // A soft raised emblem per colour, so the colours also differ in shape for colour-blind players.
  Emboss(canvas, ColourEmblem(colour, kBubbleSize, c + Vec2(0.04f * r, 0.1f * r), 0.3f * r),
         WithAlpha(look.light, 0.55f), WithAlpha(look.dark, 0.6f), 2.0f, 0.8f);
  DrawSphereHighlights(canvas, c, r, look.gloss);
  return Finish(canvas);
}

// Shares the body and highlights of ColourBubble but puts a swirl where the emblem would be, so
// the colour still reads at the rim.
Picture WarpBubble(int colour) {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  const SphereLook look = LookOf(BubbleColour(colour));
  DrawSphereBody(canvas, c, r, look);
  // A vortex: a dark well in the middle with bright arms swirling into it.
  canvas.Fill(eng::Circle{c, 0.62f * r},
              Paint::Radial(c, 0.62f * r, {{0, WithAlpha(look.rim, 0.85f)}, {1, WithAlpha(look.rim, 0.0f)}}),
              {Blend::Atop});
  for (int arm = 0; arm < 3; ++arm) {
    eng::Polyline spiral{{}, 0.075f * r};
    // Thirteen points trace each arm. While t goes from 0 to 1 the angle turns by 250 degrees and
    // the radius grows from 0.08r to 0.64r; arm 1 runs from 120 to 370 degrees.
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.0f;
      const float angle = (arm * 120.0f + t * 250.0f) * eng::kDegToRad;
      spiral.points.push_back(c + Vec2(std::cos(angle), std::sin(angle)) * (0.08f + 0.56f * t) * r);
    }
    canvas.Fill(spiral,
                Paint::Radial(c, 0.66f * r,
                              {{0, WithAlpha(Color::White(), 0.95f)}, {1, WithAlpha(look.light, 0.2f)}}),
                {Blend::Atop, 1.0f, 1.5f});
  }
  // The white core has a radius of 0.1r, so it covers the inner ends of the arms at 0.08r.
  canvas.Fill(eng::Circle{c, 0.1f * r}, Paint::Solid(Color::White()), {Blend::Atop, 1.0f, 2.0f});
  canvas.Fill(eng::Ring{c, 0.8f * r, 0.05f * r}, Paint::Solid(WithAlpha(look.light, 0.7f)), {Blend::Atop});
  DrawSphereHighlights(canvas, c, r, look.gloss);
  return Finish(canvas);
}

Picture ColourIceShell() {
  Canvas canvas(kBubbleSize, kBubbleSize);
  const Vec2 c = BubbleCenter();
  const float r = BubbleRadius();
  // Alpha rises from 0.16 in the middle to 0.95 at the rim, so the bubble beneath stays visible
  // through the ice.
  canvas.Fill(eng::Circle{c, r}, Paint::Radial(c, r,
                                               {{0.0f, Hex(0xE9FBFF, 0.16f)},
                                                {0.62f, Hex(0xDDF7FF, 0.28f)},
                                                {0.9f, Hex(0xC8F1FF, 0.78f)},
                                                {1.0f, Hex(0x9FE3FA, 0.95f)}}));
  canvas.Fill(eng::Circle{c, r},
              Paint::Noise(14, 3, 41, {{0.35f, Hex(0xFFFFFF, 0)}, {0.8f, Hex(0xFFFFFF, 0.5f)}}),
              {Blend::Atop});
  // Crystal facets around the rim catch the light.
  for (int i = 0; i < 9; ++i) {
    // Each facet is 26 degrees wide and they start 40 apart, leaving gaps of 14. The first covers
    // 8 to 34 degrees, with its inner corner at 21 degrees and 0.55r.
    const float a = (i * 40.0f + 8.0f) * eng::kDegToRad;
    const float b = a + 26.0f * eng::kDegToRad;
    const Vec2 inner = c + Vec2(std::cos((a + b) * 0.5f), std::sin((a + b) * 0.5f)) * 0.55f * r;
    canvas.Fill(
        eng::Polygon{{c + Vec2(std::cos(a), std::sin(a)) * r, c + Vec2(std::cos(b), std::sin(b)) * r, inner}},
        Paint::Solid(Hex(0xFFFFFF, i % 2 == 0 ? 0.35f : 0.18f)), {Blend::Over});
  }
  // This edge covers the outer 3 pixels and hides the facets' straight outer sides; the white line
  // inside it starts 3.75 pixels in.
  canvas.Fill(eng::Ring{c, r - 1.5f, 3.0f}, Paint::Solid(Hex(0x6CCBEB, 0.95f)));
  canvas.Fill(eng::Ring{c, r - 4.5f, 1.5f}, Paint::Solid(Hex(0xFFFFFF, 0.6f)));
  DrawSphereHighlights(canvas, c, r, 1.1f, Blend::Over);
  return Finish(canvas);
}

}  // namespace

void AddBubbleRecipes(std::vector<Recipe>& out) {
  for (int i = 0; i < 7; ++i) {
    const std::string colour(kColourNames[i]);
    // Captured by value, since drawing happens after the loop is over. The shell needs only one
    // recipe because it holds no bubble colour.
    out.push_back({"bubble/" + colour, [i] { return ColourBubble(i); }});
    out.push_back({"bubble/Warp/" + colour, [i] { return WarpBubble(i); }});
  }
  out.push_back({"bubble/ColorIce/shell", ColourIceShell});
}

}  // namespace art
