#pragma once
// The score bags along the bottom of the view that catch falling bubbles, for the rules (which
// decide the bag a bubble lands in) and the scene (which draws the bags) alike. Positions are in
// the camera's view: x from its middle, the mouth's height from its bottom edge, reference units.
//
// A catch is told as `events::Scored{value = the bag's score, at.x = the bag's x, inBag = true}`,
// shown after its `delay`: the bag bursts, knocks and counts it, the HUD floats the points.
#include <array>

struct ScoreBag {
  float x = 0.0f;
  int score = 50;
};

struct ScoreBags {
  // Left of the hamster and right of the cannon, where the view's bottom is free; the outer bags
  // are harder to reach and pay more.
  static constexpr std::array<ScoreBag, 3> kBags{{{-292.0f, 100}, {150.0f, 50}, {292.0f, 100}}};
  static constexpr float kWidth = 128.0f;
  static constexpr float kHeight = 104.0f;
  // The bag's centre and its mouth (where a bubble counts as in) above the view's bottom edge.
  static constexpr float kCentreY = 62.0f;
  static constexpr float kMouthY = 90.0f;
  // Half the width of a mouth: a bubble whose centre falls past the rim within it is caught.
  static constexpr float kMouthHalfWidth = 52.0f;

  // The bag whose mouth spans x, or -1.
  static constexpr int At(float x) {
    for (int i = 0; i < static_cast<int>(kBags.size()); ++i) {
      const float dx = x - kBags[static_cast<std::size_t>(i)].x;
      if (dx >= -kMouthHalfWidth && dx <= kMouthHalfWidth) return i;
    }
    return -1;
  }
};
