#include <gtest/gtest.h>

#include "engine/core/stepping.hpp"
#include "game_scene_fixture.hpp"

namespace game_test {
namespace {

struct Replay {
  std::vector<HarnessBubble> board;
  std::vector<int> scores;
  HarnessRules rules;
};

// Three shots aimed by dragging on the play area, through the same touch path as the window.
Replay PlayThreeShots(std::uint64_t seed) {
  ScopedDataFolder folder;
  DataController::StartUp();
  GameHarness harness;
  harness.OpenText(WriteLevelDocument(ColourRows(6, 20)), {1, seed});
  EXPECT_TRUE(harness.WaitForStage());
  const eng::Vec2 aims[] = {{200.0f, 900.0f}, {520.0f, 950.0f}, {360.0f, 1000.0f}};
  for (const eng::Vec2 aim : aims) {
    const long long release = harness.Drag({360.0f, 500.0f}, aim, 6);
    harness.Steps(static_cast<int>(release - harness.Now()));
    harness.RunFor(3.0);
  }
  Replay replay{harness.Board(), {}, harness.Rules()};
  for (const ScoreGain& gain : harness.Scores()) replay.scores.push_back(gain.value);
  return replay;
}

TEST(GameHarness, TheSameSeedAndTouchesPlayTheSameGame) {
  const Replay first = PlayThreeShots(11);
  const Replay second = PlayThreeShots(11);
  EXPECT_EQ(first.rules.shotsLeft, 17) << "every drag fired a shot";
  EXPECT_EQ(first.board, second.board);
  EXPECT_EQ(first.scores, second.scores);
  EXPECT_EQ(first.rules.score, second.rules.score);
  EXPECT_NE(first.board, PlayThreeShots(12).board) << "another seed loads other colours";
}

// The reader accepts up to 200 rows; the camera's pan down such a board must not keep the level
// from starting.
TEST(GameHarness, EveryLevelHeightTheReaderAcceptsStarts) {
  for (const int rows : {20, 133, kMaxLevelRows}) {
    ScopedDataFolder folder;
    DataController::StartUp();
    GameHarness harness;
    harness.OpenText(WriteLevelDocument(ColourRows(rows, 30)), {1, 5});
    EXPECT_TRUE(harness.WaitForStage()) << rows << " rows";
    EXPECT_TRUE(harness.Rules().running) << rows << " rows";
  }
}

}  // namespace
}  // namespace game_test
