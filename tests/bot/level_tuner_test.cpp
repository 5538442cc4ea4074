/*
 * Checks that the tuner picks the smallest number of shots that reaches a wanted win rate, and
 * that its star thresholds and reported spare shots agree with real games. The tests replay the
 * tuned level with the same bots and seeds, so they depend on a game being repeatable for a given
 * seed.
 */
#include "bot/level_tuner.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "bot/player_bot.hpp"
#include "levels/level_designer.hpp"

namespace {

// Plays one game for each seed from firstSeed on, which are the games the measured win rate is
// compared with.
int NoisyWins(const XMLLevel& level, const TuningPlan& plan) {
  int wins = 0;
  for (int k = 0; k < plan.plays; ++k)
    wins += PlayNoisy(level, 1, plan.firstSeed + static_cast<std::uint64_t>(k)).state == GameState::Win;
  return wins;
}

TEST(LevelTuner, TheShotsAreTheFewestWithWhichTheNoisyPlayerWinsTheWantedShare) {
  const XMLLevel board = DesignLevel(22);
  for (const double rate : {0.3, 0.6, 0.9}) {
    TuningPlan plan;
    plan.winRate = rate;
    plan.plays = 40;
    plan.firstSeed = 500;
    const std::optional<TunedLevel> tuned = TuneLevel(board, plan);
    ASSERT_TRUE(tuned) << rate;
    EXPECT_EQ(tuned->level.Tiles, board.Tiles);
    // With 40 plays the wanted wins are 12, 24 and 36.
    const int wanted = static_cast<int>(std::ceil(rate * plan.plays));
    const int wins = NoisyWins(tuned->level, plan);
    EXPECT_GE(wins, wanted) << rate;
    EXPECT_DOUBLE_EQ(tuned->measuredWinRate, static_cast<double>(wins) / plan.plays);
    XMLLevel fewer = tuned->level;
    // One shot less must miss the target, which proves that the tuned number is the smallest and
    // not merely sufficient.
    --fewer.TotalBalls;
    EXPECT_LT(NoisyWins(fewer, plan), wanted) << rate;
  }
}

TEST(LevelTuner, TheStarsRiseFromAModestWinToTheBestAndTheCarefulPlayerWins) {
  TuningPlan plan;
  plan.winRate = 0.5;
  plan.plays = 40;
  const std::optional<TunedLevel> tuned = TuneLevel(DesignLevel(35), plan);
  ASSERT_TRUE(tuned);
  const std::vector<int>& stars = *tuned->level.RatingScores;
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_LT(stars[0], stars[1]);
  EXPECT_LT(stars[1], stars[2]);
  int winsWithThree = 0, wins = 0, carefulScore = 0;
  for (int k = 0; k < plan.plays; ++k) {
    const BotGame game = PlayNoisy(tuned->level, 1, plan.firstSeed + static_cast<std::uint64_t>(k));
    // Only wins count towards the stars, so the share below is taken from the wins and not from
    // all plays.
    if (game.state != GameState::Win) continue;
    ++wins;
    winsWithThree += game.score >= stars[2];
  }
  // About the best fifth of the wins reach the third threshold.
  EXPECT_GT(winsWithThree, 0);
  EXPECT_LT(winsWithThree, wins / 2);
  // The tuner gives the careful player a few seeds; its first win is the one it reports.
  std::optional<BotGame> careful;
  // The loop stops at the first win, because a later seed could end with a different number of
  // spare shots.
  for (std::uint64_t seed = 1; seed <= 3 && !careful; ++seed)
    if (BotGame game = PlayCareful(tuned->level, 1, seed); game.state == GameState::Win) careful = game;
  ASSERT_TRUE(careful);
  carefulScore = careful->score;
  EXPECT_EQ(careful->shotsToSpare, tuned->carefulToSpare);
  EXPECT_GT(carefulScore, stars[0]);
}

}  // namespace
