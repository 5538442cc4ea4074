/*
 * Smoke test of the scene: a level made in the test is laid out, comes into view and is ready to
 * play with its shots shown.
 */
#include <gtest/gtest.h>

#include "bubbles/bubble_controller.hpp"
#include "game/game_controller.hpp"
#include "game/game_ui.hpp"
#include "game_scene_fixture.hpp"

namespace game_test {
namespace {

TEST_F(GameScene, LaysTheLevelOutAndPansOntoIt) {
  Play(ColourRows(3, 20));
  const std::vector<HarnessBubble> board = harness.Board();
  // Rows of 11, 10 and 11 bubbles make 32.
  ASSERT_EQ(board.size(), 32u);
  EXPECT_EQ(board.front(), (HarnessBubble{0, 0, BubbleType::Color, BubbleColor::Red}));
  const HarnessRules rules = harness.Rules();
  EXPECT_EQ(rules.shotsLeft, 20);
  EXPECT_TRUE(rules.running);
  EXPECT_EQ(harness.Ui()->txtTotalBallCount, "20");
}

}  // namespace
}  // namespace game_test
