// The cannon's straight reach: what stands in the way of a straight shot, and what does not.
#include <gtest/gtest.h>

#include "board/board_fakes.hpp"
#include "rules/straight_reach.hpp"

namespace {

BoardPoint Centre(const TestBoard& board, int row, int column) {
  const BoardVec3 p = BubbleMatrixControllerHelper::PositionForCell({row, column}, board.host.geometry);
  return {p.x, p.y};
}

TEST(StraightReach, ABubbleInViewOnTheWayBlocksItAndOneAboveTheViewDoesNot) {
  TestBoard board;
  board.Add(14, 5);
  const BoardPoint mouth{0.0f, -480.0f};
  const BoardPoint beyond = Centre(board, 12, 5);  // straight behind (14, 5)
  StraightReach reach;
  EXPECT_FALSE(ReachesStraight(mouth, beyond, reach, board.matrix, board.host.geometry));
  // The same bubble out of view (above the top of the screen) stops nothing.
  reach.viewTop = Centre(board, 14, 5).y - 1.0f;
  EXPECT_TRUE(ReachesStraight(mouth, beyond, reach, board.matrix, board.host.geometry));
}

TEST(StraightReach, KindsThatLetABallThroughAndTheStepsByTheMouthStopNothing) {
  TestBoard board;
  board.Add(14, 5, BubbleType::Target, BubbleColor::None);
  const BoardPoint mouth{0.0f, -480.0f};
  StraightReach reach;
  EXPECT_TRUE(ReachesStraight(mouth, Centre(board, 12, 5), reach, board.matrix, board.host.geometry));
  // A bubble right in front of the mouth, inside the untested steps.
  TestBoard near;
  near.Add(19, 5);
  const BoardPoint below{0.0f, Centre(near, 19, 5).y - 300.0f};
  EXPECT_TRUE(ReachesStraight(below, Centre(near, 17, 5), reach, near.matrix, near.host.geometry));
  // And nothing more than 100 steps away is reached.
  EXPECT_FALSE(ReachesStraight({0.0f, -3000.0f}, {0.0f, 0.0f}, reach, near.matrix, near.host.geometry));
}

}  // namespace
