// The main guide line predicts the shot: fired at angles across the whole arc, on boards that
// make the ball bounce off one or two walls, slip through gaps and reach the top border, the
// ball lands on the cell the shot's path under the line ends at.
#include <gtest/gtest.h>

#include "game/shooting/shooting_scene.hpp"
#include "rules/shot_path.hpp"
#include "shooting/guide_liner_controller.hpp"

namespace {

using AimPrediction = shooting_test::ShootingScene;

TEST_F(AimPrediction, TheBallLandsWhereTheMainLineEnds) {
  const std::vector<std::vector<std::string>> boards = {
      // A flat wall of bubbles.
      {"R R B B G G R R B B G", "B B G G R R B B G G", "G G R R B B G G R R B"},
      // Ragged: gaps to slip through, overhangs to bounce under.
      {"R R B B . . . G G R R", "B . . G . . R . . B", "G . . R . . B . . G .", ". . . B . . R . . .",
       ". . . G . . . . . . G"},
      // A few islands and open sky: shots reach the top border.
      {"R . . . . B . . . . G", "B . . . . . . . . R", ". . . . . G . . . . .", ". . . . . . . . . ."},
  };
  int predicted = 0;
  int fired = 0;
  for (std::size_t b = 0; b < boards.size(); ++b) {
    Open(boards[b], 200);
    for (float angle = -74.0f; angle <= 74.0f; angle += 3.7f) {
      SCOPED_TRACE(::testing::Message() << "board " << b << ", angle " << angle);
      ASSERT_TRUE(WaitReady());
      Load(BubbleColor::Purple);  // on none of the boards: the ball hangs where it lands
      const int shot = Cannon().shotIndex;
      Fire(angle);
      ASSERT_TRUE(harness.RunUntil([&] { return Cannon().shotIndex > shot; }, 10));
      ++fired;
      // The path the line was drawn on for the launch.
      const ShotPath path = Cannon().guideLiners[0]->LastPath();
      const std::optional<Cell> expected = LandingCell(path, Bubbles().Matrix(), Bubbles().Geometry());
      ASSERT_TRUE(harness.RunUntil([&] { return Bubbles().lastShot.landed; }, 600));
      const Cell landed = Bubbles().lastShot.landing;
      if (expected) {
        ++predicted;
        EXPECT_EQ(landed, *expected) << "landed at " << landed.row << "," << landed.column
                                     << ", line ends at " << expected->row << "," << expected->column;
      }
      // Take the ball off again without disturbing the board, so every shot meets the same board.
      ASSERT_TRUE(WaitSettled());
      if (BaseBubble* ball = At(landed.row, landed.column))
        Bubbles().DestroyBubble(ball, true, true, true, 0.0f, 1.0f, nullptr);
      harness.Steps(2);
    }
  }
  EXPECT_EQ(predicted, fired) << "every path ends on the board";
}

}  // namespace
