#pragma once
// The rules' random stream: every draw that can change what happens in a level (the cannon's
// colours, the board's colour fall-backs, the slot a power star flies to) comes from here, and
// nothing else draws from it. A level started with a seed reseeds it, so the same seed and shots
// give the same game in a window, in the simulator and on the rules alone. Looks (shakes,
// sparkles, the end-of-level shower, adverts) draw from eng::Random::Shared().
#include <array>

#include "board/bubble_types.hpp"
#include "engine/core/random.hpp"

eng::Random& RulesRandom();

// A colour from Red to Purple; without Yellow unless `withYellow`.
inline BubbleColor RandomRulesColor(bool withYellow) {
  if (withYellow) return static_cast<BubbleColor>(RulesRandom().Range(1, kBubbleColorCount));
  const int pick = RulesRandom().Range(1, static_cast<int>(kBubbleColorExcludeYellowValues.size()));
  return static_cast<BubbleColor>(kBubbleColorExcludeYellowValues[static_cast<std::size_t>(pick)]);
}
