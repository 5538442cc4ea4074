// The board's ways of taking bubbles off, called as the special bubbles and bullets call them.
#include <gtest/gtest.h>

#include "game/shooting/shooting_scene.hpp"

namespace {

using BoardOperations = shooting_test::ShootingScene;

// Each test builds a small board from rows of text, calls one of the board controller's removal
// methods directly instead of firing a shot, and runs the harness long enough for the removal to
// play out. The outcome is then read from the harness's board, from single cells, and from the
// popped and dropped tallies in lastShot. Cell text matters: rows alternate eleven and ten cells,
// and a changed letter shifts the expected counts.
int Count(const std::vector<HarnessBubble>& board, BubbleColor color) {
  int n = 0;
  for (const HarnessBubble& b : board) n += b.color == color;
  return n;
}

TEST_F(BoardOperations, AColourGoesEverywhereInView) {
  Open({"R B R B R B R B R B R", "G R G R G R G R G R", "B B B B R R B B B B B"}, 5);
  const int reds = Count(harness.Board(), BubbleColor::Red);
  // Six reds in the top row, five in the second and two in the third.
  ASSERT_EQ(reds, 13);
  Bubbles().DestroyClusterByColor(BubbleColor::Red);
  harness.RunFor(0.5);
  EXPECT_EQ(Count(harness.Board(), BubbleColor::Red), 0);
  EXPECT_EQ(Bubbles().lastShot.popped, reds);
  // Pops score 100 and drops 200. The dropped count is read back from the board, so only the rates
  // are fixed here.
  EXPECT_EQ(harness.Rules().score, 100 * reds + 200 * Bubbles().lastShot.dropped);
}

TEST_F(BoardOperations, AColourAboveTheViewIsLeftAlone) {
  // Twenty rows: the top seven are above the view.
  std::vector<std::string> rows(20, "B B B B B B B B B B B");
  // Odd rows hold ten cells, so they need their own text.
  for (std::size_t r = 1; r < rows.size(); r += 2) rows[r] = "B B B B B B B B B B";
  rows[0] = "R B B B B B B B B B R";   // out of view
  rows[18] = "B B B B B R B B B B B";  // in view
  Open(rows, 5);
  Bubbles().DestroyClusterByColor(BubbleColor::Red);
  harness.RunFor(0.5);
  // The two survivors are the ends of row 0; the red in row 18 is gone.
  EXPECT_EQ(Count(harness.Board(), BubbleColor::Red), 2);
  EXPECT_EQ(At(18, 5), nullptr);
}

TEST_F(BoardOperations, ARowPopsAndWhatHungFromItFalls) {
  Open({"G G G G G G G G G G G", "R R R R R R R R R R", ". . . . B B . . . . ."}, 5);
  Bubbles().DestroyClusterHorizontal(1);
  harness.RunFor(0.5);
  // Of 23 bubbles, only the eleven greens above the popped row still hang from the top.
  EXPECT_EQ(harness.Board().size(), 11u) << "the row popped, the blues below it fell";
  EXPECT_EQ(Bubbles().lastShot.popped, 10);
  EXPECT_EQ(Bubbles().lastShot.dropped, 2);
}

TEST_F(BoardOperations, AGroupWithAFireBubbleLetsItTriggerInsteadOfPopping) {
  Open({"G G G G R F R G G G G"}, 5);
  std::vector<BaseBubble*> group = {At(0, 4), At(0, 5), At(0, 6)};
  Bubbles().DestroyCluster(group, true, false, {}, BaseBubble::kDefaultExplosion, 1.0f, nullptr);
  harness.RunFor(0.5);
  EXPECT_EQ(At(0, 4), nullptr);
  EXPECT_EQ(At(0, 6), nullptr);
  ASSERT_NE(At(0, 5), nullptr) << "the fire bubble is left to its own effect";
  EXPECT_EQ(At(0, 5)->GetDataType(), BubbleType::Fire);
}

TEST_F(BoardOperations, NeighboursGoSaveTheExceptedKinds) {
  Open({"G G G G R I R G G G G", ". . . . B B . . . ."}, 5);
  Bubbles().DestroyNeighbors({0, 5}, 1, true, {BubbleType::Iron}, BaseBubble::kDefaultExplosion, 1.0f,
                             nullptr);
  harness.RunFor(0.5);
  // Odd rows sit half a cell over, so (0, 5) touches columns 4 and 5 of the row below.
  for (const Cell gone : {Cell{0, 4}, Cell{0, 6}, Cell{1, 4}, Cell{1, 5}})
    EXPECT_EQ(At(gone.row, gone.column), nullptr) << gone.row << "," << gone.column;
  EXPECT_NE(At(0, 5), nullptr) << "the cell itself is not its own neighbour";
  Bubbles().DestroyBubbleAtCell(0, 5, true, true);
  Bubbles().DestroyBubbleAtCell(0, 5, true, true);  // an empty cell: nothing
  EXPECT_EQ(At(0, 5), nullptr);
}

TEST_F(BoardOperations, TheRestDropsAtTheEnd) {
  Open({"G G G G R R R G G G G", "B B B B B B B B B B"}, 5);
  const std::size_t all = harness.Board().size();
  Bubbles().DestroyAllTheRest();
  harness.RunFor(0.2);
  EXPECT_EQ(harness.Board().size(), all) << "it waits a moment first";
  harness.RunFor(0.2);
  EXPECT_TRUE(harness.Board().empty());
  // All 21 bubbles count as dropped, the top row included.
  EXPECT_EQ(Bubbles().lastShot.dropped, static_cast<int>(all));
}

}  // namespace
