// The authored levels: each one can be won within its shots by a plain player, and its star
// thresholds rise and start within that player's reach.
#include <gtest/gtest.h>

#include <string>

#include "game/game_controller.hpp"
#include "game/shooting/level_bot.hpp"
#include "game/shooting/shooting_scene.hpp"

namespace {

using AuthoredLevels = shooting_test::ShootingScene;

// Ten levels with two seeds each make twenty games. The expectations on play let the remaining
// games run after a failure, but a stage that never gets ready ends the whole test.
TEST_F(AuthoredLevels, EveryLevelCanBeWonWithinItsShots) {
  for (int level = 1; level <= 10; ++level) {
    for (const std::uint64_t seed : {3u, 11u}) {
      SCOPED_TRACE(::testing::Message() << "level " << level << ", seed " << seed);
      harness.OpenFile(std::string(HEXPOP_ASSETS) + "/Levels/Level" + std::to_string(level) + ".xml",
                       {level, seed});
      ASSERT_TRUE(harness.WaitForStage());
      const int shots = harness.Rules().totalShots;
      const shooting_test::BotResult played = shooting_test::PlayWithBot(harness);
      const std::array<int, 3> stars = Game().ratingScores;
      // Printed before the checks so the figures show for passing games too; any state other than
      // Win reads as "lost", even a game still in play.
      std::printf("level %d seed %d: %s in %d of %d shots, score %d, stars %d, thresholds %d %d %d\n", level,
                  static_cast<int>(seed), played.state == GameState::Win ? "won" : "lost", played.shots,
                  shots, Game().GameScore, Game().GameRate, stars[0], stars[1], stars[2]);
      EXPECT_EQ(played.state, GameState::Win);
      EXPECT_LE(played.shots, shots);
      // Strict comparisons: two equal thresholds fail as well.
      EXPECT_LT(stars[0], stars[1]);
      EXPECT_LT(stars[1], stars[2]);
      EXPECT_GE(Game().GameScore, stars[0]) << "a plain win reaches the first threshold";
    }
  }
}

TEST_F(AuthoredLevels, TheSameSeedAndShotsPlayTheSameGame) {
  // Both runs share one harness, so state left over from the first game would show up as a
  // difference in the second.
  std::vector<HarnessBubble> boards[2];
  int scores[2];
  for (int run = 0; run < 2; ++run) {
    harness.OpenFile(std::string(HEXPOP_ASSETS) + "/Levels/Level9.xml", {9, 42});
    ASSERT_TRUE(harness.WaitForStage());
    shooting_test::PlayWithBot(harness, 12);
    boards[run] = harness.Board();
    scores[run] = harness.Rules().score;
  }
  // Vector equality also compares order, so the same bubbles listed differently would fail.
  EXPECT_EQ(boards[0], boards[1]);
  EXPECT_EQ(scores[0], scores[1]);
  // Without this, two runs that scored nothing would count as equal.
  EXPECT_GT(scores[0], 0);
}

}  // namespace
