/*
 * Paints the pieces the figures share, at kFigurePixels pixels per figure unit. Canvas sizes are
 * given in figure units but everything drawn on them is in pixels, so an 18 x 22 eye is 36 x 44
 * pixels with its middle at (18, 22). Limb chains PartCanvas, Fur and Inked, while the faces are
 * drawn in ink directly and handed to Finish. Still paints no shapes of its own: it places
 * pictures found in the library, turning y-up figure units into y-down pixels.
 */
#include "art/figure_kit.hpp"

#include <cmath>

namespace art {

using eng::Blend;
using eng::Circle;
using eng::Ellipse;
using eng::Paint;

Canvas PartCanvas(float w, float h) {
  return Canvas(static_cast<int>(std::lround(w * kFigurePixels)),
                static_cast<int>(std::lround(h * kFigurePixels)));
}

// The gradient starts about 0.57 r up and left of `c` and reaches 1.7 r. The far rim at the lower
// right is 1.57 r away, so it comes out almost fully `dark`.
void Fur(Canvas& canvas, const eng::Shape& shape, Vec2 c, float r, const FurLook& look) {
  canvas.Fill(shape, Paint::Radial(c + Vec2(-0.35f * r, -0.45f * r), 1.7f * r,
                                   {{0.0f, look.light}, {0.45f, look.base}, {1.0f, look.dark}}));
}

// Call this after all other painting: the outline follows what is on the canvas now. With no
// offset the two shadows spread evenly to every side and read as a line.
Picture Inked(Canvas& canvas, Color ink) {
  canvas.AddShadow({0, 0}, 1.3f, WithAlpha(ink, 0.95f));
  canvas.AddShadow({0, 0}, 0.8f, WithAlpha(ink, 0.9f));
  return Finish(canvas);
}

Picture Limb(float w, float h, const FurLook& fur, Color paw) {
  Canvas canvas = PartCanvas(w, h);
  const float W = static_cast<float>(canvas.Width());
  const float H = static_cast<float>(canvas.Height());
  // Three pixels stay free at each side for the outline. A 22 x 44 limb gets a 44 x 88 canvas and
  // r 19, so its stalk runs from y 22 to 66 and the paw ends at 85.
  const float r = W * 0.5f - 3.0f;
  const eng::Segment stalk{{W * 0.5f, r + 3.0f}, {W * 0.5f, H - r - 3.0f}, 2.0f * r * 0.86f};
  Fur(canvas, stalk, {W * 0.5f, H * 0.5f}, H * 0.5f, fur);
  const Vec2 pawCentre{W * 0.5f, H - r - 3.0f};
  canvas.Fill(Circle{pawCentre, r},
              Paint::Radial(pawCentre + Vec2(-0.3f * r, -0.4f * r), 1.5f * r,
                            {{0, Lighten(paw, 0.35f)}, {0.6f, paw}, {1, Shade(paw, 0.8f)}}));
  // Toes: two little creases at the tip.
  for (int i = -1; i <= 1; i += 2)
    canvas.Fill(eng::Segment{pawCentre + Vec2(0.3f * r * static_cast<float>(i), 0.35f * r),
                             pawCentre + Vec2(0.3f * r * static_cast<float>(i), 0.85f * r), 1.6f},
                Paint::Solid(WithAlpha(fur.ink, 0.5f)), {Blend::Atop});
  return Inked(canvas, fur.ink);
}

// Parts are painted in list order, so later ones cover earlier ones. A part whose picture is not
// found is left out and the rest still drawn.
Picture Still(const ArtLibrary& library, float w, float h, const std::vector<StillPart>& parts) {
  Canvas canvas = PartCanvas(w, h);
  for (const StillPart& part : parts) {
    const Picture* picture = library.Find(part.picture);
    if (!picture) continue;
    const Vec2 size = part.size * kFigurePixels;
    // Flips y, as the feet are the origin at the bottom middle. On a 150 x 206 still, a part at
    // (0, 144) sized 128 x 110 is centred on pixel (150, 124) with its corner at (22, 14).
    const Vec2 centre{static_cast<float>(canvas.Width()) * 0.5f + part.center.x * kFigurePixels,
                      static_cast<float>(canvas.Height()) - part.center.y * kFigurePixels};
    canvas.DrawImage(picture->image, centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
  }
  return Finish(canvas, {0.5f, 1.0f});
}

namespace {

const Color kInk = Hex(0x2A1408);

Picture EyeClosed() {
  Canvas canvas = PartCanvas(18, 22);
  // Angles grow clockwise because y points down, so 20 to 160 passes through the bottom and the
  // lid sags.
  canvas.Fill(eng::Arc{{18, 14}, 12, 20, 160, 4.5f}, Paint::Solid(kInk));
  return Finish(canvas);
}

Picture EyeHappy() {
  Canvas canvas = PartCanvas(18, 22);
  // 200 to 340 passes through the top instead, which arches the eye upwards.
  canvas.Fill(eng::Arc{{18, 32}, 12, 200, 340, 5.0f}, Paint::Solid(kInk));
  return Finish(canvas);
}

Picture EyeSad() {
  Canvas canvas = PartCanvas(18, 22);
  canvas.Fill(Ellipse{{18, 26}, {12, 13}, 0}, Paint::Solid(kInk));
  // A heavy lid slanting down to the outside, and a tear.
  canvas.Fill(eng::Polygon{{{0, 0}, {36, 0}, {36, 18}, {0, 26}}}, Paint::Solid(Color::White()),
              {Blend::Erase});
  // Follows the slanted edge just cut, and has to come after the erase or it would be cut away
  // too.
  canvas.Fill(eng::Segment{{4, 25}, {32, 18}, 3.5f}, Paint::Solid(kInk));
  canvas.Fill(Circle{{24, 33}, 3}, Paint::Solid(Hex(0xFFFFFF, 0.85f)));
  canvas.Fill(Ellipse{{30, 40}, {3, 4}, 0}, Paint::Solid(Hex(0x8FD8FF, 0.9f)));
  return Finish(canvas);
}

Picture MouthOpen() {
  Canvas canvas = PartCanvas(24, 16);
  eng::Polygon mouth;
  // Half an ellipse from (43, 6) through (24, 28) to (5, 6); the closing edge is the straight
  // upper lip.
  for (int i = 0; i <= 24; ++i) {
    const float a = eng::kPi * static_cast<float>(i) / 24.0f;
    mouth.points.push_back({24.0f + 19.0f * std::cos(a), 6.0f + 22.0f * std::sin(a)});
  }
  canvas.Fill(mouth, Paint::Solid(Hex(0x6A1420)));
  // The tongue reaches y 30 but the mouth only 28, so Atop is needed to trim it to the mouth.
  canvas.Fill(Ellipse{{24, 24}, {11, 6}, 0}, Paint::Solid(Hex(0xFF7A8A)), {Blend::Atop});
  canvas.AddShadow({0, 0}, 1.0f, kInk);
  return Finish(canvas);
}

Picture MouthFrown() {
  Canvas canvas = PartCanvas(24, 14);
  canvas.Fill(eng::Arc{{24, 28}, 14, 215, 325, 4.0f}, Paint::Solid(kInk));
  return Finish(canvas);
}

Picture EyeOpen() {
  Canvas canvas = PartCanvas(18, 22);
  canvas.Fill(Ellipse{{18, 22}, {14, 18}, 0},
              Paint::Radial({18, 28}, 20, {{0, Hex(0x4A2A1A)}, {1, Hex(0x140804)}}));
  canvas.Fill(Circle{{12, 14}, 5.5f}, Paint::Solid(Color::White()));
  canvas.Fill(Circle{{23, 30}, 2.5f}, Paint::Solid(Hex(0xFFFFFF, 0.8f)));
  return Finish(canvas);
}

Picture MouthSmile() {
  Canvas canvas = PartCanvas(24, 14);
  // A little "w": two arcs meeting under the nose.
  canvas.Fill(eng::Arc{{16, 8}, 8, 20, 170, 3.5f}, Paint::Solid(kInk));
  // Mirrors the first arc. Their inner ends fall at x 23.5 and 24.5, closer than the stroke is
  // wide, so they join.
  canvas.Fill(eng::Arc{{32, 8}, 8, 10, 160, 3.5f}, Paint::Solid(kInk));
  return Finish(canvas);
}

Picture GroundShadow() {
  Canvas canvas = PartCanvas(120, 22);
  canvas.Fill(Ellipse{{120, 22}, {112, 16}, 0},
              Paint::Radial({120, 22}, 112, {{0, Hex(0x000000, 0.45f)}, {1, Hex(0x000000, 0)}}, 5.0f),
              {Blend::Over, 1, 4});
  return Finish(canvas);
}

}  // namespace

// Still looks pictures up by these names, so one renamed here alone would drop out of the stills
// without an error.
void AddFigureFaceRecipes(std::vector<Recipe>& out) {
  out.push_back({"rig/eye/open", EyeOpen});
  out.push_back({"rig/eye/closed", EyeClosed});
  out.push_back({"rig/eye/happy", EyeHappy});
  out.push_back({"rig/eye/sad", EyeSad});
  out.push_back({"rig/mouth/smile", MouthSmile});
  out.push_back({"rig/mouth/open", MouthOpen});
  out.push_back({"rig/mouth/frown", MouthFrown});
  out.push_back({"rig/shadow", GroundShadow});
}

}  // namespace art
