// The board's view moves and the colour questions the cannon asks, in the game scene.
#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "game/game_scenes.hpp"
#include "game/shooting/shooting_scene.hpp"

namespace {

using View = shooting_test::ShootingScene;

std::vector<std::string> FullRows(int rows) {
  const char* colours = "RBGCOP";
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    for (int c = 0; c < (r % 2 ? 10 : 11); ++c) row += colours[(r * 3 + c) % 6];
    out.push_back(row);
  }
  return out;
}

TEST_F(View, TheCameraRisesTwoRowsWhenTheTwoLowestRowsClear) {
  Open(FullRows(20), 30);
  BubbleController& board = Bubbles();
  eng::Node* camera = Game().CameraGameNode;
  const float before = camera->LocalPosition().y;
  for (int row : {19, 18})
    for (BoardBubble* b : board.Matrix().GetBubbleRow(row))
      board.DestroyBubble(BubbleController::AsBubble(b), true, true, true, 0.0f, 1.0f, nullptr);
  ASSERT_EQ(board.Matrix().FarthestRow(), 17);
  board.CheckToMoveDownAllRow();
  EXPECT_TRUE(board.isMoving);
  EXPECT_TRUE(Cannon().waitCamMoving) << "the cannon waits for the view";
  ASSERT_TRUE(harness.RunUntil([&] { return !board.isMoving; }, 600));
  EXPECT_FALSE(Cannon().waitCamMoving);
  EXPECT_NEAR(camera->LocalPosition().y - before, 2.0f * board.Geometry().RowPitch(), 0.01f);
  // The cannon rides with the camera.
  EXPECT_NEAR(Cannon().GetNode().Position().y - camera->Position().y, GameSceneLayout::kCannonY, 0.01f);
}

TEST_F(View, AShotHangingBelowTheWindowMovesTheViewDownARow) {
  // Thirteen full rows fill the window; a shot that hangs under them starts a fourteenth.
  Open(FullRows(13), 30);
  eng::Node* camera = Game().CameraGameNode;
  const float before = camera->LocalPosition().y;
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Yellow);  // on none of the rows: it hangs
  Fire(0.0f);
  ASSERT_TRUE(harness.RunUntil([&] { return Cannon().waitCamMoving; }, 600));
  EXPECT_EQ(Bubbles().Matrix().FarthestRow(), 13);
  ASSERT_TRUE(WaitSettled());
  EXPECT_FALSE(Cannon().waitCamMoving);
  EXPECT_NEAR(camera->LocalPosition().y - before, -Bubbles().Geometry().RowPitch(), 0.01f);
}

TEST_F(View, ARowInsideTheWindowMakesNoMoveButReleasesTheCannon) {
  Open(FullRows(20), 30);
  BubbleController& board = Bubbles();
  const float before = Game().CameraGameNode->LocalPosition().y;
  Cannon().isPending = true;
  Cannon().IsPendingForcedDone = true;
  Game().isGameRunning = true;
  board.CheckToMoveDown(5);
  EXPECT_FALSE(board.isMoving);
  EXPECT_FALSE(Cannon().isPending) << "the pending shot is acknowledged";
  harness.Steps(60);
  EXPECT_EQ(Game().CameraGameNode->LocalPosition().y, before);
}

TEST_F(View, BubblesBehindIronCannotBeReached) {
  // Reds with free cells beside them, walled off by two rows of iron.
  Open({"R . R . R . R . R . R", "I I I I I I I I I I", "I I I I I I I I I I I"}, 10);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Red);
  EXPECT_FALSE(Bubbles().CheckColorCanShoot(Cannon().GetBubble(0)));
  EXPECT_EQ(Bubbles().GetColorCanShoot(nullptr), BubbleColor::None);
  // Without the iron the same reds are in reach.
  Open({"R . R . R . R . R . R"}, 10);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Red);
  EXPECT_TRUE(Bubbles().CheckColorCanShoot(Cannon().GetBubble(0)));
}

TEST_F(View, TheCannonOffersAColourItCanUse) {
  // Only green has free cells below it (the blues' last neighbour, past the end of the odd row,
  // is no cell); a purple ball, a colour the board does not hold, is re-coloured when it is
  // swapped, and the cannon shows it.
  Open({"B B B B B B B B B B B", "G G G G G G G G G G"}, 10);
  ASSERT_TRUE(WaitReady());
  for (const BaseBubble* ball : Cannon().storeBalls) EXPECT_EQ(ball->GetColor(), BubbleColor::Green);
  Load(BubbleColor::Purple);
  Cannon().SwitchBall();
  ASSERT_TRUE(WaitReady());
  ASSERT_EQ(Cannon().storeBalls.size(), 2u);
  for (const BaseBubble* ball : Cannon().storeBalls) EXPECT_NE(ball->GetColor(), BubbleColor::Purple);
  EXPECT_EQ(Cannon().GetBubble(0)->GetColor(), BubbleColor::Green);
}

}  // namespace
