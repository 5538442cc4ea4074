#include "rules/straight_reach.hpp"

#include <cmath>

#include "board/bubble_matrix_controller_helper.hpp"
#include "rules/bubble_kinds.hpp"

namespace {
// Whether a ball at `p` overlaps a hanging bubble in view that stops it. Only the cell under the
// ball and its neighbours can hold one: a touch is closer than a cell.
bool Blocked(BoardPoint p, const StraightReach& reach, const BubbleMatrix& matrix,
             const BubbleMatrixGeometry& geometry) {
  const float touch = reach.ballRadius + reach.bubbleRadius;
  const Cell under = BubbleMatrixControllerHelper::CellForPosition(eng::Vec2{p.x, p.y}, geometry);
  const auto blocks = [&](Cell cell) {
    const BoardBubble* bubble = matrix.GetBubble(cell.row, cell.column);
    if (!bubble || TraitsOf(bubble->GetDataType()).letsBallThrough) return false;
    const BoardVec3 centre = BubbleMatrixControllerHelper::PositionForCell(cell, geometry);
    if (centre.y >= reach.viewTop) return false;
    return std::hypot(p.x - centre.x, p.y - centre.y) < touch;
  };
  if (blocks(under)) return true;
  for (const Cell offset : BubbleMatrixControllerHelper::PatternFor(under.row))
    if (blocks(under + offset)) return true;
  return false;
}
}  // namespace

bool ReachesStraight(BoardPoint from, BoardPoint to, const StraightReach& reach, const BubbleMatrix& matrix,
                     const BubbleMatrixGeometry& geometry) {
  BoardPoint p = from;
  for (int pass = 1; pass <= reach.passes; ++pass) {
    const float dx = to.x - p.x;
    const float dy = to.y - p.y;
    const float distance = std::hypot(dx, dy);
    if (distance < reach.step) return true;
    if (pass >= reach.firstTestedPass && Blocked(p, reach, matrix, geometry)) return false;
    p = {p.x + dx / distance * reach.step, p.y + dy / distance * reach.step};
  }
  return false;
}
