/*
 * Checks the mapping between cells and world positions, the six-neighbour pattern, the angle
 * convention and the choice of the cell where a shot comes to rest. The first tests need only a
 * geometry; the snapping tests also need a board, because taken cells change the result. The parts
 * build on each other: a shot's angle around its target selects a sector of sixty degrees, the
 * sector number is the neighbour index, and the index gives the cell. A change to the angle
 * direction or to the neighbour order therefore has to be made in both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/angles.hpp"
#include "board/bubble_matrix_controller_helper.hpp"
#include "board/varn_math.hpp"
#include "board_fakes.hpp"
#include "engine/core/log.hpp"

namespace {
using Helper = BubbleMatrixControllerHelper;

BubbleMatrixGeometry ElevenColumns(float cellSize = 60.0f) {
  BubbleMatrixGeometry geometry;
  geometry.Rows = 20;
  geometry.RowsOnScreen = 9;
  geometry.Columns = 11;
  geometry.CellSize = cellSize;
  geometry.AnchorPoint = 500.0f;
  return geometry;
}

TEST(GridPositionTest, RowEndsSitSymmetricallyAndOddRowsShiftHalfACell) {
  const float s = 60.0f;
  const BubbleMatrixGeometry geometry = ElevenColumns(s);
  // Rows are centred on x = 0. At cell size 60 the eleven cells of an even row run from -300 to
  // 300 and the ten of an odd row from -270 to 270.
  EXPECT_FLOAT_EQ(Helper::PositionForCell({0, 0}, geometry).x, -5.0f * s);
  EXPECT_FLOAT_EQ(Helper::PositionForCell({1, 0}, geometry).x, -4.5f * s);
  EXPECT_FLOAT_EQ(Helper::PositionForCell({0, 10}, geometry).x, 5.0f * s);
  EXPECT_FLOAT_EQ(Helper::PositionForCell({1, 9}, geometry).x, 4.5f * s);
}

TEST(GridPositionTest, BottomRowSitsHalfAPitchAboveTheWindowBottomAndRowsClimbByOnePitch) {
  BubbleMatrixGeometry geometry = ElevenColumns();
  geometry.CellOffsetY = 7.0f;
  geometry.depth = 3.0f;
  // The pitch is the cell size less the offset, 60 - 7 = 53. The window bottom is then 500 - 9 *
  // 53 = 23, and the centre of row 19 lies at 23 + 26.5 = 49.5.
  const float pitch = 53.0f;
  EXPECT_FLOAT_EQ(geometry.SpawnStartY(), 500.0f - 9 * pitch);
  const BoardVec3 bottom = Helper::PositionForCell({19, 4}, geometry);
  EXPECT_FLOAT_EQ(bottom.y, geometry.SpawnStartY() + 0.5f * pitch);
  EXPECT_FLOAT_EQ(bottom.z, 3.0f);
  EXPECT_FLOAT_EQ(Helper::PositionForCell({0, 4}, geometry).y, bottom.y + 19 * pitch);
}

// Awkward float values make the row centres inexact sums; every cell must still come back.
TEST(GridPositionTest, EveryCellRoundTripsThroughItsPosition) {
  struct Case {
    float cellSize, offsetY, anchor;
    int rows, rowsOnScreen, columns;
  };
  const Case cases[] = {{60.0f, 7.0f, 500.0f, 20, 9, 11},
                        {65.45f, 7.3f, 523.7f, 200, 13, 11},
                        {0.1f, 0.013f, 0.77f, 200, 11, 11},
                        {81.3f, 7.0f, -91.1f, 200, 9, 9},
                        {33.3f, 2.2f, 1.0e4f, 150, 17, 12}};
  for (const Case& c : cases) {
    BubbleMatrixGeometry geometry;
    geometry.CellSize = c.cellSize;
    geometry.CellOffsetY = c.offsetY;
    geometry.AnchorPoint = c.anchor;
    geometry.Rows = c.rows;
    geometry.RowsOnScreen = c.rowsOnScreen;
    geometry.Columns = c.columns;
    for (int row = 0; row < c.rows; ++row)
      for (int column = 0; column <= Helper::LastColumn(row, c.columns); ++column) {
        const Cell back = Helper::CellForPosition(Helper::PositionForCell({row, column}, geometry), geometry);
        // An assertion that ends the test is used here, since one wrong rounding rule could
        // otherwise report thousands of cells.
        ASSERT_EQ(back, (Cell{row, column})) << "cell size " << c.cellSize;
      }
  }
}

TEST(GridPositionTest, RowBandsEndExactlyOnTheRowCentre) {
  const BubbleMatrixGeometry geometry = ElevenColumns();
  const float pitch = geometry.RowPitch();
  const float centre = Helper::PositionForCell({6, 4}, geometry).y;
  const auto rowAt = [&](float y) { return Helper::CellForPosition(eng::Vec2{0.0f, y}, geometry).row; };
  EXPECT_EQ(rowAt(centre), 6);
  // The next float above the centre already belongs to row 5. A row's band therefore includes its
  // own centre at the top and excludes the centre of the row below, which belongs to row 7 here.
  EXPECT_EQ(rowAt(std::nextafter(centre, 1.0e9f)), 5);
  EXPECT_EQ(rowAt(centre - pitch + 0.01f), 6);
  EXPECT_EQ(rowAt(centre - pitch), 7);
  // Heights above the grid are held at row 0. Below the grid the row keeps counting, so callers
  // have to expect rows past the last one.
  EXPECT_EQ(rowAt(Helper::PositionForCell({0, 0}, geometry).y + 10.0f * pitch), 0);
  EXPECT_EQ(rowAt(Helper::PositionForCell({19, 0}, geometry).y - 3.0f * pitch), 22);  // no lower clamp
}

TEST(GridPositionTest, PointsBesideTheGridGoToTheEndsOfTheirRow) {
  const BubbleMatrixGeometry geometry = ElevenColumns();
  const float evenY = Helper::PositionForCell({4, 0}, geometry).y;
  const float oddY = Helper::PositionForCell({5, 0}, geometry).y;
  EXPECT_EQ(Helper::CellForPosition(eng::Vec2{-1000.0f, evenY}, geometry), (Cell{4, 0}));
  EXPECT_EQ(Helper::CellForPosition(eng::Vec2{-1000.0f, oddY}, geometry), (Cell{5, 0}));
  EXPECT_EQ(Helper::CellForPosition(eng::Vec2{1000.0f, evenY}, geometry), (Cell{4, 10}));
  EXPECT_EQ(Helper::CellForPosition(eng::Vec2{1000.0f, oddY}, geometry), (Cell{5, 9}));
  // Halfway between two centres goes to the right-hand cell; NaN lands somewhere valid.
  EXPECT_EQ(Helper::CellForPosition(eng::Vec2{-30.0f, evenY}, geometry), (Cell{4, 5}));
  EXPECT_EQ(Helper::CellForPosition(eng::Vec2{std::nanf(""), std::nanf("")}, geometry), (Cell{0, 0}));
}

TEST(VarnMathTest, TruncateToInterval) {
  EXPECT_EQ(VarnMath::TruncateToInterval(12, 0, 10), 10);
  EXPECT_EQ(VarnMath::TruncateToInterval(-1, 0, 10), 0);
  EXPECT_EQ(VarnMath::TruncateToInterval(4, 0, 10), 4);
  // Both ends belong to the interval.
  EXPECT_EQ(VarnMath::TruncateToInterval(10, 0, 10), 10);
}

TEST(AdjacencyTest, NeighboursFollowTheRowParity) {
  const Cell even{4, 5};
  const Cell odd{5, 5};
  // The index runs counterclockwise from the upper left: left, lower left, lower right, right,
  // upper right. Odd rows are shifted half a cell to the right, so their diagonal neighbours have
  // columns 5 and 6 where an even row has 4 and 5.
  const Cell evenExpected[] = {{3, 4}, {4, 4}, {5, 4}, {5, 5}, {4, 6}, {3, 5}};
  const Cell oddExpected[] = {{4, 5}, {5, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}};
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(Helper::GetAdjacenceLocation(index, even), evenExpected[index]) << index;
    EXPECT_EQ(Helper::GetAdjacenceLocation(index, odd), oddExpected[index]) << index;
  }
  // In C++ -3 % 2 is -1, so a parity test against 1 would take this row for even and give column
  // 1.
  EXPECT_EQ(Helper::GetAdjacenceLocation(-1, {-3, 2}),
            (Cell{-4, 2}));  // negative odd row, index clamped to 0
}

// Each direction's neighbour must lie on the side the angle convention names.
TEST(AdjacencyTest, PatternIndexMatchesTheSixtyDegreeSectors) {
  const BubbleMatrixGeometry geometry = ElevenColumns();
  for (const Cell home : {Cell{4, 5}, Cell{5, 5}}) {
    const BoardVec3 from = Helper::PositionForCell(home, geometry);
    for (int index = 0; index < 6; ++index) {
      const BoardVec3 to = Helper::PositionForCell(Helper::GetAdjacenceLocation(index, home), geometry);
      float angle = GetAngleBetweenPos({from.x, from.y}, {to.x, to.y});
      // Angles on the right side come back negative. Straight right is -90, which becomes 270, and
      // 270 / 60 gives index 4.
      if (angle < 0) angle += 360.0f;
      EXPECT_EQ(static_cast<int>(angle) / 60, index) << "row " << home.row << " angle " << angle;
    }
  }
}

TEST(AngleTest, CountsCounterclockwiseFromStraightUp) {
  struct Case {
    float dx, dy, expected;
  };
  // Straight down is 180, but the slightest offset to the right turns it into -180, so callers
  // must treat both as the same direction. Two equal points give 0.
  const Case cases[] = {{0, 1, 0},     {-1, 1, 45}, {-1, 0, 90}, {-1, -1, 135}, {0, -1, 180},
                        {1, -1, -135}, {1, 0, -90}, {1, 1, -45}, {0, 0, 0},     {1e-30f, -1, -180}};
  for (const Case& c : cases)
    EXPECT_NEAR(GetAngleBetweenPos({0.0f, 0.0f}, {c.dx, c.dy}), c.expected, 1e-3f) << c.dx << "," << c.dy;
}

TEST(AngleTest, SignedDifferenceTakesTheShortTurn) {
  EXPECT_FLOAT_EQ(SignedAngleDifference(100, 0), -100);
  // The result is the second angle minus the first, brought into range: 300 - 100 = 200 becomes
  // -160.
  EXPECT_FLOAT_EQ(SignedAngleDifference(100, 300), -160);
  EXPECT_FLOAT_EQ(SignedAngleDifference(350, 10), 20);
  EXPECT_FLOAT_EQ(SignedAngleDifference(0, 180), 180);
  EXPECT_FLOAT_EQ(SignedAngleDifference(180, 0), 180);  // the range is (-180, 180]
}

// Places a shot at a chosen angle around a bubble already on the board and asks where it snaps.
// Taken cells are added to the board before the call.
class SnapTest : public ::testing::Test {
 protected:
  // A shot `distance` away from the target's centre in direction `degrees` (the game's convention).
  eng::Vec2 ShotAt(const TestBubble& target, float degrees, float distance = 60.0f) {
    const float radians = degrees / 57.29578f;
    const eng::Vec2 centre = target.WorldPosition();
    // The sine is subtracted because angles grow counterclockwise: 90 degrees has to put the shot
    // to the left of the target.
    return {centre.x - std::sin(radians) * distance, centre.y + std::cos(radians) * distance};
  }
  Cell Snap(const TestBubble& target, float degrees) {
    return Helper::CellForCollision2(ShotAt(target, degrees), target, board.matrix, board.host.geometry);
  }
  TestBoard board;
};

TEST_F(SnapTest, FreeNeighbourInTheShotsSector) {
  const TestBubble& even = board.Add(4, 5);
  const TestBubble& odd = board.Add(7, 5);
  struct Case {
    float degrees;
    int index;
  };
  // Angles one degree either side of 60 show where the sector changes, and 359.99 shows that the
  // last sector reaches up to the full turn. The two targets are three rows apart, so neither
  // takes a neighbour cell of the other.
  const Case cases[] = {{1, 0},   {59, 0},  {61, 1},  {119, 1},    {150, 2},
                        {210, 3}, {270, 4}, {330, 5}, {359.99f, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(Snap(even, c.degrees), Helper::GetAdjacenceLocation(c.index, even.GetMatrixPos())) << c.degrees;
    EXPECT_EQ(Snap(odd, c.degrees), Helper::GetAdjacenceLocation(c.index, odd.GetMatrixPos())) << c.degrees;
  }
  // Level with the target: the shot on the right goes right, the one on the left goes left.
  EXPECT_EQ(Helper::CellForCollision2({even.WorldPosition().x + 50, even.WorldPosition().y}, even,
                                      board.matrix, board.host.geometry),
            (Cell{4, 6}));
  EXPECT_EQ(Helper::CellForCollision2({even.WorldPosition().x - 50, even.WorldPosition().y}, even,
                                      board.matrix, board.host.geometry),
            (Cell{4, 4}));
}

TEST_F(SnapTest, TakenSectorFallsToTheFreeNeighbourFurthestClockwise) {
  const TestBubble& target = board.Add(4, 5);
  board.Add(4, 4);  // the left neighbour
  eng::LogCapture log;
  // Candidates 0, 120, 180, 240, 300 differ from 100 by -100, 20, 80, 140, -160: up-right wins.
  EXPECT_EQ(Snap(target, 100), (Cell{3, 5}));
  EXPECT_TRUE(log.Contains("joker"));
}

TEST_F(SnapTest, AllNeighboursTakenLeavesTheTargetsOwnCell) {
  board.Paint({". . . R R . . . . .", ". . . R R R . . . . .", ". . . R R . . . . ."}, 3);
  const auto& target = static_cast<const TestBubble&>(*board.matrix.GetBubble(4, 4));
  eng::LogCapture log;
  // The returned cell is occupied by the target itself, so a caller cannot take the result for a
  // free cell.
  EXPECT_EQ(Snap(target, 200), (Cell{4, 4}));
  EXPECT_TRUE(log.Contains("joker"));
}

TEST_F(SnapTest, PastTheRightEndWalksDownToTheFirstFreeLastCell) {
  const TestBubble& target = board.Add(3, 9);  // last cell of an odd row
  EXPECT_EQ(Snap(target, 270), (Cell{4, 10}));
  board.Add(4, 10);
  board.Add(5, 9);
  // The walk looks only at the last cell of each row: (4, 10) and (5, 9) are taken, so it ends at
  // (6, 10).
  EXPECT_EQ(Snap(target, 270), (Cell{6, 10}));
}

TEST_F(SnapTest, PastTheLeftEndTakesColumnZeroOfTheRowBelow) {
  const TestBubble& target = board.Add(4, 0);
  board.Add(5, 0);  // taken, and not asked
  // Unlike the right side, there is no walk here. The cell below is returned even though a bubble
  // is in it.
  EXPECT_EQ(Snap(target, 90), (Cell{5, 0}));
}

TEST_F(SnapTest, BulletsReportTheTargetsOwnCell) {
  const TestBubble& target = board.Add(3, 9);
  EXPECT_EQ(Helper::CellForCollision(target, board.matrix, board.host.geometry), (Cell{3, 9}));
}

}  // namespace
