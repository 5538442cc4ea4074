// The colour ball's own rules once it rests: the bubble it hung onto leaving, the level ending
// while it flies, an iron neighbour.
#include <gtest/gtest.h>

#include "game/shooting/shooting_scene.hpp"

namespace {

using ColourBubble = shooting_test::ShootingScene;

// Ten green rows hold two blues near the cannon; a purple hangs onto the right one.
std::vector<std::string> HungUnderBlues() {
  std::vector<std::string> rows;
  for (int r = 0; r < 10; ++r) rows.push_back(r % 2 ? "G G G G G G G G G G" : "G G G G G G G G G G G");
  rows.push_back("G G G G B B G G G G G");
  return rows;
}

TEST_F(ColourBubble, ABallWhoseTargetLeavesSoonAfterPopsWhenItsCheckComes) {
  Open(HungUnderBlues(), 5);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Purple);
  Fire(0.0f);
  harness.Steps(3);
  ASSERT_TRUE(WaitReady());
  const Cell cell = Bubbles().lastShot.landing;
  ASSERT_NE(At(cell.row, cell.column), nullptr) << "the purple hung";
  // The next shot, as soon as it can go, pops the blues, the one the purple hung onto among them.
  Load(BubbleColor::Blue);
  Fire(3.0f);
  const long long fired = harness.Now();
  harness.RunUntil([&] { return harness.Now() >= fired + 48; }, 400);  // 0.4 s
  EXPECT_NE(At(cell.row, cell.column), nullptr) << "still there just before its check";
  harness.RunUntil([&] { return harness.Now() >= fired + 66; }, 400);  // 0.55 s
  EXPECT_EQ(At(cell.row, cell.column), nullptr) << "popped 1.6 s after it hung";
  ASSERT_TRUE(WaitSettled());
  EXPECT_EQ(Bubbles().lastShot.popped, 3);
  EXPECT_EQ(harness.Board(), RulesBoard());
}

TEST_F(ColourBubble, ABallThatKeepsItsTargetStays) {
  Open({"G G G G G B G G G G G"}, 5);
  ASSERT_TRUE(Shoot(0.0f, BubbleColor::Purple));
  const Cell cell = Bubbles().lastShot.landing;
  harness.RunFor(3.0);
  ASSERT_NE(At(cell.row, cell.column), nullptr);
  EXPECT_TRUE(At(cell.row, cell.column)->IsHanging);
}

TEST_F(ColourBubble, ABallComingToRestAfterTheLevelEndedPops) {
  Open({"G G G G G B G G G G G"}, 5);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Purple);
  Fire(0.0f);
  harness.Steps(3);
  Game().EndGame(GameState::Win);
  ASSERT_TRUE(harness.RunUntil([&] { return Bubbles().lastShot.landed; }, 600));
  harness.RunFor(0.2);
  const Cell cell = Bubbles().lastShot.landing;
  EXPECT_EQ(At(cell.row, cell.column), nullptr);
  EXPECT_EQ(harness.Board().size(), 11u);
}

TEST_F(ColourBubble, AnIronNeighbourTakesTheBallWhateverTheColoursAround) {
  // Aimed at (1, 4), the red shot would join the reds at (0, 4) and (1, 3); the iron beside that
  // cell decides instead.
  Open({"G G G G R I G G G G G", ". . . R . . . . . ."}, 5);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Red);
  Fire(1.94f);
  ASSERT_TRUE(harness.RunUntil([&] { return Bubbles().lastShot.landed; }, 600));
  ASSERT_EQ(Bubbles().lastShot.landing, (Cell{1, 4}));
  harness.RunFor(0.5);
  EXPECT_NE(At(0, 4), nullptr) << "no cluster popped";
  EXPECT_NE(At(1, 3), nullptr);
  EXPECT_EQ(Bubbles().lastShot.popped, 0);
  EXPECT_EQ(At(1, 4), nullptr) << "nor did the ball hang by itself";
  // The iron shows a ball of its own going in; the shot itself leaves without a pop's sparks.
  int sparks = 0;
  const eng::Node& field = *Bubbles().spawnField;
  for (std::size_t i = 0; i < field.ChildCount(); ++i)
    if (field.Child(i)->Name() == BaseBubble::kDefaultExplosion && field.Child(i)->ActiveSelf()) ++sparks;
  EXPECT_EQ(sparks, 0) << "the taken ball popped as well";
}

}  // namespace

namespace {

TEST_F(ColourBubble, TwoBallsAimedAtTheSameCellBothFindAPlace) {
  // Fired in quick succession, the second ball comes to the cell the first is taking: the rules
  // gave the first its cell as it was fired, so the second takes another.
  Open({"G G G G G B G G G G G"}, 5);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Purple);
  Fire(0.0f);
  harness.Steps(3);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Purple);
  Fire(0.0f);
  harness.Steps(3);
  ASSERT_TRUE(WaitSettled());
  harness.RunFor(0.5);
  BubbleController& board = Bubbles();
  EXPECT_EQ(board.BubblesList().size(), 13u);
  for (const BaseBubble* bubble : board.BubblesList()) {
    const Cell cell = bubble->GetMatrixPos();
    EXPECT_EQ(At(cell.row, cell.column), bubble)
        << "every bubble holds its own cell: " << cell.row << "," << cell.column;
  }
  EXPECT_EQ(harness.Board(), RulesBoard()) << "the board shows what the rules hold";
}

}  // namespace
