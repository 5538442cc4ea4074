#pragma once
// Which levels teach something, and what: level 1 aiming and swapping; the levels that bring in a
// bubble kind or a special ball get their pages with the content of those kinds. A level without
// an entry shows no tutorial.
#include <string>
#include <vector>

#include "engine/core/math.hpp"

struct TutorialPage {
  enum class Pointer { None, Tap, Drag };
  std::string title;
  std::string text;
  Pointer pointer = Pointer::None;
  eng::Vec2 at;           // where the hand taps or the drag ends, in the game canvas's units
  float handRise = 0.0f;  // how far the hand bobs (a drag: the arrow's length too)
};

// The pages of `level`'s tutorial, in order; empty for most levels.
const std::vector<TutorialPage>& TutorialFor(int level);
