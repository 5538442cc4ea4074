/*
 * Tests from three stars down to one, by score or by the share of bubbles left, and keeps the
 * previous rate when no branch sets one.
 */
#include "rules/rating.hpp"

int RateFor(const RatingInputs& in) {
  const auto [r0, r1, r2] = in.thresholds;
  // A total of zero counts as share 0, a nearly cleared board.
  const float ratio = in.totalBallInLevel > 0
                          ? static_cast<float>(in.bubblesOnBoard) / static_cast<float>(in.totalBallInLevel)
                          : 0.0f;
  int rate = in.previousRate;
  if (in.score >= r2) {
    rate = 3;
  } else if (ratio < 0.1f) {
    if (in.currentBallCount - in.numBallSpecUsed >= 2) rate = 3;
  } else if (ratio < 0.3f || in.score >= r1) {
    rate = 2;
  } else if (ratio < 0.7f || in.score >= r0) {
    rate = 1;
  }
  // A level saved by extra shots earns at most two stars.
  if (in.saveMeBallCount > 1 && rate == 3) rate = 2;
  return rate;
}
