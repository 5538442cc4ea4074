// The main guide line predicts the shot: fired at angles across the whole arc, on boards that
// make the ball bounce off one or two walls, slip through gaps and reach the top border, the
// ball lands on the cell next to where the traced line ends.
#include <gtest/gtest.h>

#include "board/bubble_matrix_controller_helper.hpp"
#include "engine/physics/collider.hpp"
#include "game/shooting/shooting_scene.hpp"
#include "player/constants.hpp"
#include "shooting/guide_liner_controller.hpp"

namespace {

using AimPrediction = shooting_test::ShootingScene;

// Where the traced line says the ball will be attached, or nothing when the trace does not end
// on the board (out of steps, or a third wall).
std::optional<Cell> PredictedCell(const GuideLinerController::Trace& trace, BubbleController& board) {
  if (!trace.stop) return std::nullopt;
  const eng::Node& stop = trace.stop->GetNode();
  if (stop.CompareTag(Constants::Tag::BorderTop)) {
    const eng::Vec2 local = board.spawnField->InverseTransformPoint(trace.end);
    return BubbleMatrixControllerHelper::CellForPosition(local, board.Geometry());
  }
  const BaseBubble* target = stop.GetComponent<BaseBubble>();
  if (!target) return std::nullopt;
  return BubbleMatrixControllerHelper::CellForCollision2(trace.end, *target, board.Matrix(),
                                                         board.Geometry());
}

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
      // The line as it was traced for the launch.
      const GuideLinerController::Trace trace = Cannon().guideLiners[0]->LastTrace();
      const std::optional<Cell> expected = PredictedCell(trace, Bubbles());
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
  // Only the shallowest aims meet a third wall before the board.
  EXPECT_GE(predicted * 10, fired * 8)
      << predicted << " of " << fired << " shots had a line ending on the board";
}

}  // namespace
