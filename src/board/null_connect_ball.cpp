/*
 * Computes a record's position from its cell once, at construction; changing row or col later
 * leaves pos, and so the sort order, as it was.
 */
#include "board/null_connect_ball.hpp"

#include "board/bubble_matrix_controller_helper.hpp"

NullConnectBall::NullConnectBall(int r, int c, BubbleColor bbColor, const BubbleMatrixGeometry& geometry)
    : row(r), col(c), pos(BubbleMatrixControllerHelper::PositionForCell({r, c}, geometry)), color(bbColor) {}

int NullConnectBall::CompareTo(const NullConnectBall& other) const {
  if (pos.y < other.pos.y) return -1;
  if (pos.y > other.pos.y) return 1;
  return 0;
}
