// The three hundred levels the game ships: every one is there and playable, hangs whole from the
// top, and the designed ones are exactly what the progression's recipes draw (so the files and
// the tool that wrote them cannot drift apart). Their shots and stars come from measured play
// (`hexpop bot --design`); the committed difficulty report shows every level above the floor.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "levels/hanging.hpp"
#include "levels/level_designer.hpp"
#include "levels/level_rules.hpp"

namespace {

constexpr int kShippedLevels = 300;

XMLLevel Shipped(int number) {
  const std::string path = HEXPOP_ASSETS "/Levels/Level" + std::to_string(number) + ".xml";
  const LevelLoad load = XMLLevel::Load(path);
  EXPECT_TRUE(load.level) << path;
  return load.level.value_or(XMLLevel{});
}

TEST(ShippedLevels, EveryLevelIsPlayableAndHangsWhole) {
  for (int number = 1; number <= kShippedLevels; ++number) {
    const XMLLevel level = Shipped(number);
    SCOPED_TRACE(number);
    EXPECT_FALSE(CheckPlayable(level, "shipped"));
    ASSERT_TRUE(level.RatingScores && level.RatingScores->size() == 3);
    const std::vector<int>& stars = *level.RatingScores;
    EXPECT_TRUE(stars[0] > 0 && stars[0] < stars[1] && stars[1] < stars[2]);
    EXPECT_FALSE(level.Tiles.empty());
    EXPECT_EQ(LooseTiles(level), 0);
  }
}

TEST(ShippedLevels, TheDesignedLevelsAreTheBoardsTheirRecipesDraw) {
  for (int number = kFirstDesignedLevel; number <= kLastDesignedLevel; ++number) {
    const XMLLevel shipped = Shipped(number);
    const XMLLevel designed = DesignLevel(number);
    EXPECT_EQ(shipped.Rows, designed.Rows) << number;
    EXPECT_EQ(shipped.Columns, designed.Columns) << number;
    EXPECT_EQ(shipped.Tiles, designed.Tiles) << number;
  }
}

TEST(ShippedLevels, TheCommittedReportHasEveryLevelAboveTheFloorAndWonByTheCarefulPlayer) {
  std::ifstream csv(HEXPOP_ASSETS "/../docs/difficulty/difficulty.csv");
  ASSERT_TRUE(csv);
  std::string line;
  std::getline(csv, line);
  ASSERT_EQ(line.rfind("level,shots,plays,noisy_wins,noisy_win_rate", 0), 0u) << line;
  int expected = 1;
  for (; std::getline(csv, line); ++expected) {
    std::istringstream fields(line);
    std::string level, shots, plays, wins, rate, spare, stars, carefulWins;
    for (std::string* field : {&level, &shots, &plays, &wins, &rate, &spare, &stars, &carefulWins})
      std::getline(fields, *field, ',');
    EXPECT_EQ(std::stoi(level), expected);
    EXPECT_EQ(std::stoi(shots), Shipped(expected).TotalBalls)
        << "the report is older than level " << expected;
    EXPECT_GE(std::stod(rate), kWinRateFloor) << "level " << expected << " is a wall";
    EXPECT_EQ(carefulWins, "1") << "level " << expected;
  }
  EXPECT_EQ(expected - 1, kShippedLevels);
}

}  // namespace
