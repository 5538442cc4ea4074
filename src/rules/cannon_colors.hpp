#pragma once
// The colours the cannon offers: only colours a straight shot can use, that is colours of
// bubbles in view beside a free cell the ball can reach in a straight line.
#include <optional>
#include <vector>

#include "board/bubble_matrix.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "board/null_connect_ball.hpp"
#include "engine/core/random.hpp"
#include "rules/straight_reach.hpp"

// The free cells beside coloured bubbles in view (below `worldTop`, as the matrix sees it) that a
// straight shot from `mouth` reaches, lowest first; a cell beside several bubbles once for each.
std::vector<NullConnectBall> ReachableCells(const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry,
                                            float worldTop, BoardPoint mouth, const StraightReach& reach);

bool CanShootColor(const std::vector<NullConnectBall>& reachable, BubbleColor color);

// The colour of the lowest reachable cell beside a bubble of another colour than `current`; with
// no current ball, or none of another colour, one drawn from the rules' stream `random`; None when
// nothing is reachable.
BubbleColor ColorToShoot(const std::vector<NullConnectBall>& reachable, std::optional<BubbleColor> current,
                         eng::Random& random);
