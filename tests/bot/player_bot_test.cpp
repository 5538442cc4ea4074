/*
 * Plays shipped levels with the careful and the noisy player and checks that their games can be
 * trusted as data. A game's shot list is fired again on a bare LevelRules, which must reach the
 * same score and stars, and equal seeds must give equal noisy games. The last test compares wins
 * over many seeds.
 */
#include "bot/player_bot.hpp"

#include <gtest/gtest.h>

#include <string>

#include "rules/level_rules.hpp"

namespace {

XMLLevel Shipped(int number) {
  const LevelLoad load = XMLLevel::Load(HEXPOP_ASSETS "/Levels/Level" + std::to_string(number) + ".xml");
  EXPECT_TRUE(load.level) << number;
  // A failed EXPECT doesn't stop the helper, so a level that didn't load becomes an empty one
  // instead of an access to an empty optional.
  return load.level.value_or(XMLLevel{});
}

TEST(PlayerBot, AnglesAreWrittenAsTheSimulatorReadsThem) {
  EXPECT_EQ(ShotText(30.0f), "30");
  EXPECT_EQ(ShotText(-12.5f), "-12.5");
  // Negative zero has to lose its sign, or one angle would have two spellings.
  EXPECT_EQ(ShotText(-0.0f), "0");
}

TEST(PlayerBot, TheCarefulPlayersShotsReplayToItsResultOnTheRules) {
  const XMLLevel level = Shipped(7);
  const BotGame game = PlayCareful(level, 1, 3);
  ASSERT_EQ(game.state, GameState::Win);
  LevelRules rules(level, 1, 3, false);
  // Swaps are left out of this count because shotsUsed covers fired balls alone.
  int fired = 0;
  for (const std::string& shot : game.shots) {
    if (shot == "s") {
      rules.Swap();
    } else {
      rules.Fire(std::stof(shot));
      ++fired;
    }
  }
  // The level is finished before state, score and stars are compared with the bot's final figures.
  rules.FinishLevel();
  EXPECT_EQ(rules.State(), GameState::Win);
  EXPECT_EQ(rules.Score(), game.score);
  EXPECT_EQ(rules.Stars(), game.stars);
  EXPECT_EQ(fired, game.shotsUsed);
  EXPECT_EQ(game.shotsToSpare, level.TotalBalls - game.shotsUsed);
}

TEST(PlayerBot, TheSameSeedPlaysTheSameNoisyGameAndOtherSeedsOthers) {
  const XMLLevel level = Shipped(10);
  const BotGame first = PlayNoisy(level, 1, 11);
  const BotGame again = PlayNoisy(level, 1, 11);
  EXPECT_EQ(first.shots, again.shots);
  EXPECT_EQ(first.score, again.score);
  EXPECT_NE(PlayNoisy(level, 1, 12).shots, first.shots);
}

TEST(PlayerBot, AShakierMoreCarelessPersonWinsLessOften) {
  const XMLLevel level = Shipped(10);
  NoisyPerson shaky;
  shaky.aimErrorDegrees = 6.0;
  shaky.carelessChance = 0.5;
  int steadyWins = 0;
  int shakyWins = 0;
  // Both players get the same 30 seeds, and each win adds 1 through the bool.
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    steadyWins += PlayNoisy(level, 1, seed).state == GameState::Win;
    shakyWins += PlayNoisy(level, 1, seed, shaky).state == GameState::Win;
  }
  EXPECT_GT(steadyWins, shakyWins);
}

}  // namespace
