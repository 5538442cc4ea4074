// The colour ball's own rules once it rests: the bubble it hung onto leaving, the level ending
// while it flies, an iron neighbour.
#include <gtest/gtest.h>

#include "game/shooting/shooting_scene.hpp"

namespace {

using ColourBubble = shooting_test::ShootingScene;

TEST_F(ColourBubble, ABallWhoseTargetLeavesSoonAfterPopsWhenItsCheckComes) {
  Open({"G G G G G B G G G G G"}, 5);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Purple);
  Fire(0.0f);
  ASSERT_TRUE(harness.RunUntil([&] { return Bubbles().lastShot.landed; }, 600));
  const Cell cell = Bubbles().lastShot.landing;
  ASSERT_TRUE(harness.RunUntil([&] { return At(cell.row, cell.column) != nullptr; }, 60));
  const long long hung = harness.Now();
  // The blue it hung onto goes (without an isolation check, so the ball itself stays put).
  BaseBubble* target = At(0, 5);
  Bubbles().DestroyBubble(target, true, true, true, 0.0f, 1.0f, nullptr);
  harness.RunUntil([&] { return harness.Now() >= hung + 186; }, 400);  // 1.55 s
  EXPECT_NE(At(cell.row, cell.column), nullptr) << "still there just before its check";
  harness.RunUntil([&] { return harness.Now() >= hung + 198; }, 400);  // 1.65 s
  EXPECT_EQ(At(cell.row, cell.column), nullptr) << "popped 1.6 s after it hung";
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
}

}  // namespace

namespace {

TEST_F(ColourBubble, TwoBallsStoppingAtTheSameCellBothFindAPlace) {
  // Fired in quick succession, two balls can stop at one free cell before the first has hung.
  Open({"G G G G G B G G G G G"}, 5);
  ASSERT_TRUE(WaitReady());
  BubbleController& board = Bubbles();
  BaseBubble* target = At(0, 5);
  const eng::Vec2 below = target->WorldPosition2D() + eng::Vec2{0.0f, -48.0f};
  for (int i = 0; i < 2; ++i) {
    BaseBubble* ball = board.SpawnBubbleOfType(BubbleType::Color, true);
    ASSERT_NE(ball, nullptr);
    ball->SetColor(BubbleColor::Purple);
    ball->GetNode().SetPosition(below);
    ball->IsMoving = true;
    ball->OnTargetCollision(target);
  }
  harness.RunFor(0.2);
  EXPECT_EQ(board.BubblesList().size(), 13u);
  for (const BaseBubble* bubble : board.BubblesList()) {
    const Cell cell = bubble->GetMatrixPos();
    EXPECT_EQ(At(cell.row, cell.column), bubble)
        << "every bubble holds its own cell: " << cell.row << "," << cell.column;
  }
}

}  // namespace
