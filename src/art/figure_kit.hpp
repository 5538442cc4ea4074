#pragma once
// The painting vocabulary of the animated figures (the hamster beside the cannon, the power-bar
// monkey): soft fur shapes with an ink outline, and the faces they share. Parts are painted at
// kFigurePixels pixels per figure unit so they stay crisp when the figure is scaled up a little.
#include <string_view>
#include <vector>

#include "art/kit.hpp"
#include "art/recipes.hpp"

namespace art {

inline constexpr float kFigurePixels = 2.0f;

struct FurLook {
  Color base;
  Color light;
  Color dark;
  Color ink;  // outline
};

// A canvas for a part `w` x `h` figure units big.
Canvas PartCanvas(float w, float h);
// Fills `shape` with fur shaded from a light at the top left.
void Fur(Canvas& canvas, const eng::Shape& shape, Vec2 center, float radius, const FurLook& look);
// The ink outline round everything painted so far, and a picture of it.
Picture Inked(Canvas& canvas, Color ink);

// A limb hanging from its top middle: a fur stalk ending in a lighter paw.
Picture Limb(float w, float h, const FurLook& fur, Color paw);

// One part placed on a still picture of a whole figure, in figure units (y up, origin at the feet).
struct StillPart {
  std::string_view picture;
  Vec2 center;
  Vec2 size;
};
// A still picture `w` x `h` units with the figure's feet at the bottom middle, laid out from the
// parts in `library`.
Picture Still(const ArtLibrary& library, float w, float h, const std::vector<StillPart>& parts);

}  // namespace art
