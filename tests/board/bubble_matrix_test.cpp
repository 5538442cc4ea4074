/*
 * Checks the board grid: which cells exist, when the anchor and farthest rows move, which bubbles
 * form a cluster or hang loose, and which colours and free cells are found. The cases fill a
 * TestBoard through Add, Paint or a direct Insert, query its matrix and compare the answers.
 * Values outside the grid, such as the level, the top border and the scroll count, sit in
 * board.host. Even rows hold eleven columns and odd rows ten, so the expected cells depend on row
 * parity. Many cell lists are compared in order, which pins the search order too.
 */
#include "board/bubble_matrix.hpp"

#include <gtest/gtest.h>

#include <set>

#include "board_fakes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

namespace {

std::vector<Cell> CellsOf(const std::vector<BoardBubble*>& bubbles) {
  std::vector<Cell> cells;
  for (const BoardBubble* bubble : bubbles) cells.push_back(bubble->GetMatrixPos());
  return cells;
}

// Records hold row and column as separate fields, so the cell is rebuilt here. Order and
// duplicates are kept, which lets the callers check both.
std::vector<Cell> CellsOf(const std::vector<NullConnectBall>& records) {
  std::vector<Cell> cells;
  for (const NullConnectBall& record : records) cells.push_back({record.row, record.col});
  return cells;
}

// Both row bounds are included. LastColumn ends the inner loop at column 10 on even rows and 9 on
// odd ones, so no cell outside the grid is requested.
void FillRows(TestBoard& board, int firstRow, int lastRow) {
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = 0; column <= BubbleMatrixControllerHelper::LastColumn(row, 11); ++column)
      board.Add(row, column);
}

TEST(BubbleMatrixTest, FreshMatrixIsEmpty) {
  TestBoard board;
  EXPECT_EQ(board.matrix.AnchorRow(), 1);
  // With nothing on the board the farthest row is 0, one less than the anchor row. Code that
  // subtracts the two must expect this.
  EXPECT_EQ(board.matrix.FarthestRow(), 0);
  for (int row = 0; row < BubbleMatrix::rowLimit; ++row) {
    EXPECT_TRUE(board.matrix.IsRowEmpty(row));
    for (int column = 0; column < 11; ++column) EXPECT_FALSE(board.matrix.HasBubble(row, column));
  }
}

TEST(BubbleMatrixTest, KeysAreKeptPerCellAndOnlyReachableCellsHaveOne) {
  TestBoard board;
  TestBubble& bubble = board.Add(3, 5);
  // With affectRow false the anchor row stays at 1, so this bubble lies above it. It knows its own
  // position, yet the matrix reports neither a key nor a bubble for the cell.
  TestBubble& aboveAnchor = board.Add(0, 3, BubbleType::Color, BubbleColor::Red, /*affectRow=*/false);
  EXPECT_EQ(board.matrix.GetKey(3, 5), "3-5");
  EXPECT_EQ(bubble.LocationKey(), "3-5");
  EXPECT_EQ(board.matrix.GetKey(3, 6), "");   // never used
  EXPECT_EQ(board.matrix.GetKey(3, -1), "");  // left of the row
  EXPECT_EQ(board.matrix.GetKey(3, 10), "");  // past the end of an odd row
  EXPECT_EQ(board.matrix.GetKey(0, 3), "");   // above the anchor row
  EXPECT_FALSE(board.matrix.HasBubble(0, 3));
  EXPECT_EQ(aboveAnchor.GetMatrixPos(), (Cell{0, 3}));

  EXPECT_TRUE(board.matrix.Remove(Cell{3, 5}));
  EXPECT_EQ(board.matrix.GetKey(Cell{3, 5}), "3-5");  // the key outlives its bubble
  EXPECT_FALSE(board.matrix.HasBubble(3, 5));

  // The bubble derives its key from its own position, so moving it changes the key without a call
  // to the matrix.
  bubble.SetUpPos({13, 3});
  EXPECT_EQ(bubble.LocationKey(), "13-3");
}

TEST(BubbleMatrixTest, InsertRefusesCellsOutsideTheModel) {
  TestBoard board;
  TestBubble bubble(BubbleType::Color, BubbleColor::Red);
  eng::LogCapture log;
  // In order: past the ten columns of an odd row, past the eleven of an even row, below the last
  // row 199, above the first row, and left of column 0.
  const Cell outside[] = {{1, 10}, {0, 11}, {200, 0}, {-1, 0}, {2, -1}};
  for (const Cell cell : outside)
    EXPECT_FALSE(board.matrix.Insert(&bubble, cell.row, cell.column, true, false));
  EXPECT_FALSE(board.matrix.Insert(nullptr, 2, 2, true, false));
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "outside the grid"));
  // A refused insert must leave no trace. Had the row been recorded before the check, {200, 0}
  // would have moved the farthest row and could have scrolled the view.
  EXPECT_EQ(board.matrix.AnchorRow(), 1);
  EXPECT_EQ(board.matrix.FarthestRow(), 0);
  EXPECT_EQ(board.host.moveUpCalls, 0);
}

TEST(BubbleMatrixTest, AnInsertAboveTheAnchorRowTakesOverTheAnchors) {
  TestBoard board;
  TestBubble& first = board.Add(1, 2);
  TestBubble& second = board.Add(1, 3);
  EXPECT_TRUE(first.IsAnchor());
  // Row 0 is above the current anchor row 1, so the insert moves the anchor row up and both
  // bubbles of row 1 lose their anchor state.
  TestBubble& top = board.Add(0, 2);
  EXPECT_EQ(board.matrix.AnchorRow(), 0);
  EXPECT_FALSE(first.IsAnchor());
  EXPECT_FALSE(second.IsAnchor());
  EXPECT_TRUE(top.IsAnchor());
  // Row 1 is no longer the anchor row, so a later bubble there does not become an anchor.
  EXPECT_FALSE(board.Add(1, 4).IsAnchor());
  TestBubble& top2 = board.Add(0, 5);
  EXPECT_EQ(board.matrix.AnchoredBubbles(), (std::vector<BoardBubble*>{&top, &top2}));
  // Removal also takes the bubble out of the anchor list, otherwise the list would still point at
  // a bubble that has left the grid.
  board.matrix.Remove(top);
  EXPECT_EQ(board.matrix.AnchoredBubbles(), (std::vector<BoardBubble*>{&top2}));
}

TEST(BubbleMatrixTest, FarthestRowFallsBackToTheLowestNonEmptyRow) {
  TestBoard board;
  for (int row = 1; row <= 6; ++row) board.Add(row, 2);
  EXPECT_EQ(board.matrix.FarthestRow(), 6);
  const auto removeRow = [&](int row) { EXPECT_TRUE(board.matrix.Remove(Cell{row, 2})); };
  removeRow(6);
  removeRow(5);
  EXPECT_EQ(board.matrix.FarthestRow(), 4);
  removeRow(4);
  removeRow(3);
  removeRow(2);
  // Row 1 still holds its bubble, so the farthest row stops there. Once that one goes too, the
  // value returns to the 0 of an empty board.
  EXPECT_EQ(board.matrix.FarthestRow(), 1);
  removeRow(1);
  EXPECT_EQ(board.matrix.FarthestRow(), 0);
}

TEST(BubbleMatrixTest, FarthestRowSkipsEmptiedRowsInOneWalk) {
  TestBoard board;
  board.Add(1, 0);
  board.Add(2, 0);
  board.Add(5, 0);
  TestBubble& gap = board.Add(4, 0);
  board.matrix.Remove(gap);  // row 4 empties above the farthest row: nothing moves
  EXPECT_EQ(board.matrix.FarthestRow(), 5);
  // Row 5 was the farthest. Row 4 was emptied before and row 3 was never filled, so the search
  // upwards has to pass both and stop at row 2.
  board.matrix.Remove(Cell{5, 0});
  EXPECT_EQ(board.matrix.FarthestRow(), 2);
}

TEST(BubbleMatrixTest, RemoveReportsWhetherTheCellWasEverUsed) {
  TestBoard board;
  board.Add(2, 2);
  EXPECT_FALSE(board.matrix.Remove(Cell{3, 3}));
  EXPECT_EQ(board.matrix.FarthestRow(), 2);
  EXPECT_TRUE(board.matrix.Remove(Cell{2, 2}));
  // The second removal finds no bubble but still returns true, because the cell has been used. A
  // true result is therefore no proof that a bubble was taken away.
  EXPECT_TRUE(board.matrix.Remove(Cell{2, 2}));
  // Column 10 is valid on an even row. The result is false because nothing was ever put there.
  EXPECT_FALSE(board.matrix.Remove(Cell{2, 10}));
}

TEST(BubbleMatrixTest, AShotHungBelowTheWindowScrollsTheView) {
  TestBoard board;  // 9 rows on screen, anchor row 1
  TestBubble bubbles[4] = {{BubbleType::Color, BubbleColor::Red},
                           {BubbleType::Color, BubbleColor::Red},
                           {BubbleType::Color, BubbleColor::Red},
                           {BubbleType::Color, BubbleColor::Red}};
  board.matrix.Insert(&bubbles[0], 7, 0, true, false);  // 7 + 1 + 1 is not past 9
  EXPECT_EQ(board.host.moveUpCalls, 0);
  // By the same sum 8 + 1 + 1 = 10 is past 9, so only the last argument, true for a bubble laid
  // out with the level, keeps the count at 0.
  board.matrix.Insert(&bubbles[1], 8, 0, true, true);  // laid out with the level
  EXPECT_EQ(board.host.moveUpCalls, 0);
  board.matrix.Insert(&bubbles[2], 9, 0, true, false);
  EXPECT_EQ(board.host.moveUpCalls, 1);
  // Row 9 is already the farthest row. Scrolling on the row number alone would move the view again
  // for every bubble hung beside the first.
  board.matrix.Insert(&bubbles[3], 9, 1, true, false);  // not a new farthest row
  EXPECT_EQ(board.host.moveUpCalls, 1);
}

TEST(BubbleMatrixTest, CornerCellHasOnlyTwoNeighbours) {
  TestBoard board;
  FillRows(board, 0, 5);
  // For (0, 0) the six candidates are (-1, -1), (0, -1), (1, -1), (1, 0), (0, 1) and (-1, 0); only
  // two are on the grid. For (1, 9) just (1, 10) is dropped, since odd rows end at column 9.
  EXPECT_EQ(CellsOf(board.matrix.GetNeighborsSelective({0, 0})), (std::vector<Cell>{{1, 0}, {0, 1}}));
  EXPECT_EQ(CellsOf(board.matrix.GetNeighborsSelective({1, 9})),
            (std::vector<Cell>{{0, 9}, {1, 8}, {2, 9}, {2, 10}, {0, 10}}));
}

TEST(BubbleMatrixTest, NeighboursOfRangeTwoGoRowByRow) {
  TestBoard board;
  FillRows(board, 0, 19);
  EXPECT_TRUE(board.matrix.GetNeighbors({10, 5}, 0).empty());
  // Range 1 keeps the neighbour order that starts at the upper left. Wider ranges use another
  // order: the own row from left to right, then the rows above from the nearest up, then the rows
  // below from the nearest down.
  EXPECT_EQ(CellsOf(board.matrix.GetNeighbors({10, 5}, 1)),
            CellsOf(board.matrix.GetNeighborsSelective({10, 5})));
  const std::vector<Cell> even = {{10, 3}, {10, 4}, {10, 6}, {10, 7}, {9, 3},  {9, 4},
                                  {9, 5},  {9, 6},  {8, 4},  {8, 5},  {8, 6},  {11, 3},
                                  {11, 4}, {11, 5}, {11, 6}, {12, 4}, {12, 5}, {12, 6}};
  EXPECT_EQ(CellsOf(board.matrix.GetNeighbors({10, 5}, 2)), even);
  const std::vector<Cell> odd = {{11, 3}, {11, 4}, {11, 6}, {11, 7}, {10, 4}, {10, 5},
                                 {10, 6}, {10, 7}, {9, 4},  {9, 5},  {9, 6},  {12, 4},
                                 {12, 5}, {12, 6}, {12, 7}, {13, 4}, {13, 5}, {13, 6}};
  EXPECT_EQ(CellsOf(board.matrix.GetNeighbors({11, 5}, 2)), odd);
  // Ring n around a cell has 6n cells, so range 3 gives 6 + 12 + 18 = 36 when nothing is cut off.
  // Rows 7 to 13 must be filled for that.
  EXPECT_EQ(board.matrix.GetNeighbors({10, 5}, 3).size(), 36u);
  // Two cells remain in each of the rows 8 to 12, which makes 10.
  EXPECT_EQ(board.matrix.GetNeighbors({10, 0}, 2).size(), 10u);  // trimmed at the left edge
}

TEST(BubbleMatrixTest, RainbowCarriesTheClusterColour) {
  TestBoard board;
  // The red at (4, 6) is joined only through the rainbow at (4, 5). The red at (6, 4) touches the
  // blue above it and no other bubble, so it stays out.
  board.Paint({". . . R R * R . . . .",  //
               " . . . . B . . . . .",   //
               ". . . . R . . . . . ."},
              4);
  board.Add(8, 8);  // a red far away
  BoardBubble* start = board.matrix.GetBubble(4, 4);
  EXPECT_EQ(CellsOf(board.matrix.GetColorCluster(start)),
            (std::vector<Cell>{{4, 4}, {4, 3}, {4, 5}, {4, 6}}));

  // A shot not yet on the board floods from the cell it is about to take.
  TestBubble shot(BubbleType::Color, BubbleColor::Red);
  shot.SetUpPos({5, 5});
  // The order shows a depth-first search: from (4, 5) it follows (4, 4) and (4, 3) to the end
  // before it returns for (4, 6), although (4, 6) touches the shot's cell directly. The start
  // comes first in the list even though the matrix does not hold it.
  EXPECT_EQ(CellsOf(board.matrix.GetColorCluster(&shot)),
            (std::vector<Cell>{{5, 5}, {4, 5}, {4, 4}, {4, 3}, {4, 6}}));
}

TEST(BubbleMatrixTest, ClusterJoinsIceAndMagicBrickButStopsAtOtherKinds) {
  TestBoard board;
  // The brick at column 3 ends the cluster, so the two reds behind it are not reached.
  board.Paint({"R i m # R R . . . . ."}, 2);
  EXPECT_EQ(CellsOf(board.matrix.GetColorCluster(board.matrix.GetBubble(2, 0))),
            (std::vector<Cell>{{2, 0}, {2, 1}, {2, 2}}));
}

TEST(BubbleMatrixTest, BoardWideClusterIsFoundWhole) {
  TestBoard board;
  // The 100 odd rows give 1000 bubbles and the 99 even rows 1089, so 2089 in all have to be found
  // from one end. Comparing with a set shows that none is listed twice.
  FillRows(board, 1, 199);
  const auto cluster = board.matrix.GetColorCluster(board.matrix.GetBubble(199, 0));
  EXPECT_EQ(cluster.size(), board.bubbles.size());
  EXPECT_EQ(std::set<BoardBubble*>(cluster.begin(), cluster.end()).size(), cluster.size());
}

class IsolationTest : public ::testing::TestWithParam<bool> {};

// Anchors at (0,2) and (0,4); (1,2) holds up a group of three. With the bridge (1,3) the group
// also hangs from the anchor at (0,4).
TEST_P(IsolationTest, GroupCutOffFromEveryAnchorIsReturnedWhole) {
  const bool bridged = GetParam();
  TestBoard board;
  board.Paint({". . R . R . . . . . .",  //
               " . . R . . . . . . .",   //
               ". . B B . . . . . . .",  //
               " . . G . . . . . . ."});
  if (bridged) board.Add(1, 3);
  board.Add(2, 8);  // unrelated, hanging nowhere near
  BoardBubble* holder = board.matrix.GetBubble(1, 2);
  // The holder has to go before the query. While it is there, the group still hangs from the
  // anchor at (0, 2).
  board.matrix.Remove(*holder);

  const auto isolated = board.matrix.GetIsolatedBubbles({1, 2});
  if (bridged) {
    EXPECT_TRUE(isolated.empty());
    // An empty list means that an anchor was reached. When none is reached, the result is the
    // whole group that was searched, as the other branch shows.
    EXPECT_TRUE(board.matrix.FindAnchorPathFromBubble(board.matrix.GetBubble(3, 2)).empty());
  } else {
    // The bubble at (2, 8) has no link to an anchor either, but it is not listed: the search
    // starts only from the neighbours of the given cell.
    EXPECT_EQ(CellsOf(isolated), (std::vector<Cell>{{2, 2}, {3, 2}, {2, 3}}));
    EXPECT_EQ(CellsOf(board.matrix.FindAnchorPathFromBubble(board.matrix.GetBubble(3, 2))),
              (std::vector<Cell>{{3, 2}, {2, 2}, {2, 3}}));
  }
}
INSTANTIATE_TEST_SUITE_P(Bridge, IsolationTest, ::testing::Bool());

TEST(BubbleMatrixTest, GroupTouchingTheCellSeveralTimesIsListedOnce) {
  TestBoard board;
  board.Paint({". . R . . . . . . . .",  //
               " . . R . . . . . . .",   //
               ". R R . . . . . . . .",  //
               " . R G . . . . . . .",   //
               ". . . B . . . . . . ."});
  // (2,2) holds up the group below it, which touches it at (2,1), (3,1) and (3,2); (1,2) still
  // hangs from the anchor and stays.
  board.matrix.Remove(Cell{2, 2});
  // Colours do not matter for hanging. The blue at (4, 3) does not touch the cell and is found
  // through the green at (3, 2).
  EXPECT_EQ(CellsOf(board.matrix.GetIsolatedBubbles({2, 2})),
            (std::vector<Cell>{{2, 1}, {3, 1}, {3, 2}, {4, 3}}));
}

TEST(BubbleMatrixTest, NearestSingleColourIsTheLowestVisibleOneFromTheLeft) {
  TestBoard board;
  board.Paint({". . . . G . . . . . .",  //
               " . # . . . . . . . .",   //
               ". # B . . R . . . . ."},
              4);
  // None excludes no colour. In row 6 the brick at column 1 is passed over and the blue at column
  // 2 is met first.
  EXPECT_EQ(board.matrix.GetNearestColorSingle(BubbleColor::None), BubbleColor::Blue);
  EXPECT_EQ(board.matrix.NearestColorRow(), 6);
  EXPECT_EQ(board.matrix.GetNearestColorSingle(BubbleColor::Blue), BubbleColor::Red);
  EXPECT_EQ(board.matrix.GetNearestColorSingle(BubbleColor::Purple), BubbleColor::Blue);

  // A bubble above the top border is out of view.
  auto& blue = static_cast<TestBubble&>(*board.matrix.GetBubble(6, 2));
  // Visibility goes by world position, not by row: the blue bubble stays in cell (6, 2) but now
  // sits half a unit above the border.
  board.host.topY = 1000.0f;
  blue.SetWorldPosition({0.0f, 1000.5f});
  EXPECT_EQ(board.matrix.GetNearestColorSingle(BubbleColor::None), BubbleColor::Red);
}

TEST(BubbleMatrixTest, NearestSingleColourOfAnEmptyOrOneColourBoardIsDiff) {
  TestBoard board;
  EXPECT_EQ(board.matrix.GetNearestColorSingle(BubbleColor::Cyan), BubbleColor::Cyan);
  board.Paint({"B B . . . . . . . . ."}, 3);
  // The excluded colour comes back when the board offers no other, so a caller can get the very
  // colour it wanted to avoid.
  EXPECT_EQ(board.matrix.GetNearestColorSingle(BubbleColor::Blue), BubbleColor::Blue);
  EXPECT_EQ(board.matrix.NearestColorRow(), 3);
}

TEST(BubbleMatrixTest, NearestClusterPrefersAPairNearTheBottom) {
  TestBoard board;
  board.Paint({"G G . . . . . . . . .",  // anchor row 1
               " . . . . . . . . . .",   //
               ". . . . . . . . . . .",  //
               " . . . . . . . . . .",   //
               ". . . . . . . . . . .",  //
               " . . . . . . . . . .",   //
               ". . . B B . . . . . .",  //
               " R . . . . . . . . ."},
              1);
  // The red in row 8 is lower but single, so the blue pair in row 7 wins.
  EXPECT_EQ(board.matrix.GetNearestColorCluster(BubbleColor::None), BubbleColor::Blue);
  EXPECT_EQ(board.matrix.NearestColor(), BubbleColor::Blue);
  // Next time the last answer is excluded: no other pair within five rows, so the nearest single.
  EXPECT_EQ(board.matrix.GetAnotherNearestColorCluster(), BubbleColor::Red);
}

TEST(BubbleMatrixTest, NearestClusterLooksFiveRowsUpUntilLevel200ThenAWholeWindow) {
  TestBoard board;
  board.Paint({"G G . . . . . . . . ."}, 1);
  board.Add(8, 0, BubbleType::Color, BubbleColor::Red);
  board.host.level = 200;
  EXPECT_EQ(board.matrix.GetNearestColorCluster(BubbleColor::None), BubbleColor::Red);
  board.host.level = 201;  // the window becomes the 9 rows on screen
  EXPECT_EQ(board.matrix.GetNearestColorCluster(BubbleColor::None), BubbleColor::Green);
}

TEST(BubbleMatrixTest, NearestClusterOfABoardWithoutColoursIsRandomButNeverYellow) {
  TestBoard board;
  board.host.hasColorBubble = false;
  // The fixed seed makes the draws repeatable. With 300 draws over six colours, about 50 fall on
  // each, so a missing colour points to the choice and not to chance.
  eng::Random::Shared().Seed(7);
  std::set<BubbleColor> seen;
  for (int draw = 0; draw < 300; ++draw) seen.insert(board.matrix.GetNearestColorCluster(BubbleColor::None));
  EXPECT_EQ(seen, (std::set<BubbleColor>{BubbleColor::Red, BubbleColor::Blue, BubbleColor::Green,
                                         BubbleColor::Cyan, BubbleColor::Orange, BubbleColor::Purple}));
}

TEST(BubbleMatrixTest, FreeCellsAroundABubbleCountBubbleAndTargetAsFree) {
  TestBoard board;
  board.Paint({". . . . t . . . . .",    //
               ". . . . b R . . . . .",  //
               ". . . . . # . . . ."},
              3);
  const auto cells = board.matrix.GetNullNeighborsSelective({4, 5}, BubbleColor::Green);
  // Of the six neighbours only (5, 5) is left out, as a brick fills it. The cells (3, 4) and (4,
  // 4) do hold something but count as free.
  EXPECT_EQ(CellsOf(cells), (std::vector<Cell>{{3, 4}, {4, 4}, {5, 4}, {4, 6}, {3, 5}}));
  for (const NullConnectBall& record : cells) {
    // The record carries the colour passed in, not that of the red bubble it touches.
    EXPECT_EQ(record.color, BubbleColor::Green);
    EXPECT_EQ(record.rowBubbleConnect, 4);
    EXPECT_EQ(record.colBubbleConnect, 5);
    EXPECT_EQ(record.pos,
              BubbleMatrixControllerHelper::PositionForCell({record.row, record.col}, board.host.geometry));
  }
  // The column bound is the even-row one on every row: past an odd row's end counts as free.
  EXPECT_EQ(CellsOf(board.matrix.GetNullNeighborsSelective({4, 10}, BubbleColor::Red)),
            (std::vector<Cell>{{3, 9}, {4, 9}, {5, 9}, {5, 10}, {3, 10}}));
}

TEST(BubbleMatrixTest, FreeCellsOfTheWholeBoardListSharedCellsPerBubble) {
  TestBoard board;
  board.Paint({"R . R . . . . . . .",    //
               ". . . . . . . . . . .",  //
               ". . . . m . . i . ."},
              1);
  const auto cells = board.matrix.GetAllPosNullAndConnectWithBubble(std::numeric_limits<float>::max());
  // (1,1) lies between the two reds and is listed for both; the magic brick adds nothing.
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(),
                          [](const NullConnectBall& r) { return r.row == 1 && r.col == 1; }),
            2);
  // The red at (1, 0) has five free neighbours, since (1, -1) is off the grid. The red at (1, 2)
  // and the ice bubble have six each.
  EXPECT_EQ(cells.size(), 5u + 6u + 6u);
  // Bubbles above the top border are left out.
  const float row3 = BubbleMatrixControllerHelper::PositionForCell({3, 0}, board.host.geometry).y;
  // With the border exactly at the height of row 3, that row still counts and row 1 does not,
  // which leaves the six cells of the ice bubble.
  EXPECT_EQ(board.matrix.GetAllPosNullAndConnectWithBubble(row3).size(), 6u);
}

TEST(BubbleMatrixTest, BlastAreaCellsAreTrimmedOnlyForRangeOne) {
  TestBoard board;
  EXPECT_EQ(CellsOf(board.matrix.GetAllNullNeighborsSelective({0, 0}, 1)),
            (std::vector<Cell>{{1, 0}, {0, 1}}));
  // From range 2 on the corner is not trimmed: all 6 + 12 cells come back, some with negative rows
  // or columns, so they cannot be used as grid cells unchecked.
  const auto area = board.matrix.GetAllNullNeighborsSelective({0, 0}, 2);
  EXPECT_EQ(CellsOf(area).size(), 18u);
  EXPECT_EQ(CellsOf(area).front(), (Cell{0, -2}));
  for (const NullConnectBall& record : area) EXPECT_EQ(record.color, BubbleColor::Red);
}

TEST(NullConnectBallTest, OrdersByHeightLowestFirst) {
  FakeHost host;
  const NullConnectBall high(2, 3, BubbleColor::Red, host.geometry);
  const NullConnectBall low(5, 0, BubbleColor::Red, host.geometry);
  const NullConnectBall lowToo(5, 7, BubbleColor::Blue, host.geometry);
  EXPECT_EQ(low.CompareTo(high), -1);
  EXPECT_EQ(high.CompareTo(low), 1);
  // A result of 0 means equal height only; column and colour differ here.
  EXPECT_EQ(low.CompareTo(lowToo), 0);
  std::vector<NullConnectBall> records{high, low, lowToo};
  // The sort has to be stable, because (5, 0) and (5, 7) compare as equal and a plain sort could
  // swap them.
  std::stable_sort(records.begin(), records.end(), NullConnectBall::LowerFirst);
  EXPECT_EQ(CellsOf(records), (std::vector<Cell>{{5, 0}, {5, 7}, {2, 3}}));
}

}  // namespace
