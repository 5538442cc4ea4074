#pragma once
// The obstacle bubbles: ice and brick that take two hits, the iron bubble that swallows three
// balls, the colour ice that needs two pops, the magic brick that hides its colour, and the
// fragile bubble that bursts as a ball flies through. Their factories are in the kinds table
// (rules/bubble_kinds.hpp); the times here are shared with the scene's presenters.

// Seconds each obstacle's reaction takes.
struct ObstacleTiming {
  // The swallowed ball slides into the iron bubble, greys, fades and shrinks away.
  static constexpr float kSwallow = 0.6f;
  // The iron bubble that swallowed its last goes this long after the ball is gone.
  static constexpr float kIronVanishDelay = 0.2f;
  // A magic brick in a popped cluster shows its colour after this, and bursts this later.
  static constexpr float kMagicShow = 0.46f;
  static constexpr float kMagicHold = 0.24f;
  // A popped bubble's fade, before what it held falls.
  static constexpr float kFade = 0.2f;
};

struct ObstacleLimits {
  static constexpr int kCrackHits = 2;  // ice and brick break at the second hit
  static constexpr int kSwallows = 3;   // an iron bubble swallows three balls
  static constexpr int kIceShells = 2;  // a colour ice goes at its second pop
};
