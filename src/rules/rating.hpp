#pragma once
// The star rating of a level being played, recomputed at every score.
#include <array>

struct RatingInputs {
  int score = 0;
  std::array<int, 3> thresholds{};
  int bubblesOnBoard = 0;
  int totalBallInLevel = 0;
  int currentBallCount = 0;
  int numBallSpecUsed = 0;
  int saveMeBallCount = 0;
  int previousRate = 0;
};

// Three stars at the top threshold; a nearly cleared board gives three while two shots are left,
// else 2 or 1 by the share of the board left or the thresholds; a saved level at most two.
int RateFor(const RatingInputs& in);
