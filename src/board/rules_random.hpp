#pragma once
// The rules' random stream: every draw that can change what happens in a level (the cannon's
// colours, the board's colour fall-backs, the slot a power star flies to) comes from here, and
// nothing else draws from it. A level started with a seed reseeds it, so the same seed and shots
// give the same game in a window, in the simulator and on the rules alone. Looks (shakes,
// sparkles, the end-of-level shower, adverts) draw from eng::Random::Shared().
#include <array>

#include "board/bubble_types.hpp"
#include "engine/core/random.hpp"

//
// The game scene draws from this one; a LevelRules keeps a stream of its own, seeded the same way,
// so several models can live side by side (a player bot trying aims) without drawing each other's
// numbers.
eng::Random& RulesRandom();

// A colour from Red to Purple drawn from `random`; without Yellow unless `withYellow`.
inline BubbleColor RandomRulesColor(eng::Random& random, bool withYellow) {
  if (withYellow) return static_cast<BubbleColor>(random.Range(1, kBubbleColorCount));
  const int pick = random.Range(1, static_cast<int>(kBubbleColorExcludeYellowValues.size()));
  return static_cast<BubbleColor>(kBubbleColorExcludeYellowValues[static_cast<std::size_t>(pick)]);
}
