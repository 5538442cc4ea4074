#pragma once
// Whether a ball shot straight from the cannon's mouth could reach a point, as the cannon asks
// before it offers a colour: it walks from `from` toward `to` in small steps and is stopped by
// any hanging bubble in view that does not let a ball through. The steps right in front of the
// mouth are never tested, and points further than 100 steps away are never reached.
#include "board/bubble_matrix.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "rules/game_event.hpp"

struct StraightReach {
  float step = 21.6f;         // 0.03 of the screen's width
  int passes = 100;
  int firstTestedPass = 22;
  float ballRadius = 18.0f;
  float bubbleRadius = 30.0f;
  float viewTop = 1.0e9f;     // bubbles above this y are out of view and stop nothing
};

bool ReachesStraight(BoardPoint from, BoardPoint to, const StraightReach& reach, const BubbleMatrix& matrix,
                     const BubbleMatrixGeometry& geometry);
