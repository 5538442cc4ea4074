/*
 * Works out which colours a straight shot can use. ReachableCells turns the matrix's list of free
 * cells beside bubbles into a sorted list of those the ball can get to. The other two functions
 * only read that list, so it holds only for the board and mouth it was built from.
 */
#include "rules/cannon_colors.hpp"

#include <algorithm>
#include <map>

#include "board/bubble_matrix_controller_helper.hpp"

std::vector<NullConnectBall> ReachableCells(const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry,
                                            float worldTop, BoardPoint mouth, const StraightReach& reach) {
  std::vector<NullConnectBall> cells = matrix.GetAllPosNullAndConnectWithBubble(worldTop);
  // The matrix also lists the cell past the end of an odd row beside a row's last bubble; no
  // ball can be attached there.
  std::erase_if(cells, [&](const NullConnectBall& r) {
    return r.col < 0 || r.col > BubbleMatrixControllerHelper::LastColumn(r.row, geometry.Columns);
  });
  std::stable_sort(cells.begin(), cells.end(), NullConnectBall::LowerFirst);
  // A cell listed for several bubbles is tried once.
  std::map<std::pair<int, int>, bool> reached;
  std::vector<NullConnectBall> out;
  for (const NullConnectBall& record : cells) {
    // The straight-line test runs once per cell, but a record is kept for each bubble: a reachable
    // cell listed for a red and a green bubble gives two records.
    auto [it, added] = reached.try_emplace({record.row, record.col}, false);
    if (added) it->second = ReachesStraight(mouth, {record.pos.x, record.pos.y}, reach, matrix, geometry);
    if (it->second) out.push_back(record);
  }
  return out;
}

bool CanShootColor(const std::vector<NullConnectBall>& reachable, BubbleColor color) {
  return std::any_of(reachable.begin(), reachable.end(),
                     [&](const NullConnectBall& r) { return r.color == color; });
}

BubbleColor ColorToShoot(const std::vector<NullConnectBall>& reachable, std::optional<BubbleColor> current,
                         eng::Random& random) {
  if (reachable.empty()) return BubbleColor::None;
  if (current) {
    for (const NullConnectBall& record : reachable)
      if (record.color != *current) return record.color;
  }
  // With a current ball, getting here means every record has its colour, so the pick cannot change
  // the result, though `random` is still drawn from.
  const int pick = random.Range(0, static_cast<int>(reachable.size()));
  return reachable[static_cast<std::size_t>(pick)].color;
}
