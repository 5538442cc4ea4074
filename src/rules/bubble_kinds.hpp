#pragma once
// What the rules need to know of each kind of bubble. Only the colour bubble has behaviour yet;
// a kind's traits are added here as the kind is written, and everything else reads them.
#include "board/bubble_types.hpp"

struct KindTraits {
  // A flying ball passes through it (setting it off) instead of stopping at it.
  bool letsBallThrough = false;
  // It has a colour of its own that the cannon may offer.
  bool carriesColor = false;
};

constexpr KindTraits TraitsOf(BubbleType type) {
  switch (type) {
    case BubbleType::Bubble:  // the fragile bubble bursts as the ball flies through
    case BubbleType::Target:  // the target releases its creature as the ball flies through
      return {.letsBallThrough = true};
    case BubbleType::Color:
    case BubbleType::ColorIce:
    case BubbleType::MagicBrick:
      return {.carriesColor = true};
    default:
      return {};
  }
}
