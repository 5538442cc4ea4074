/*
 * Checks the boards that DesignLevel draws from a number, over the whole designed range, for
 * properties that any recipe must keep. Shape, order, hanging and colour count are checked board
 * by board, with LooseTiles as a judge independent of the game's board code. Other tests compare
 * levels with each other: when a bubble kind first appears, how height and colours grow, and how
 * the wanted win rate moves within a block of ten. Nothing is compared with stored boards, so a
 * recipe may change as long as these rules hold.
 */
#include "levels/level_designer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "levels/hanging.hpp"
#include "levels/level_rules.hpp"

namespace {

TEST(LevelDesigner, EveryDesignedBoardFitsItsGridAndHangsFromTheTopWithItsColours) {
  for (int number = kFirstDesignedLevel; number <= kLastDesignedLevel; ++number) {
    const XMLLevel level = DesignLevel(number);
    SCOPED_TRACE(number);
    EXPECT_FALSE(CheckPlayable(level, "designed"));
    ASSERT_FALSE(level.Tiles.empty());
    std::set<std::pair<int, int>> cells;
    std::set<int> colors;
    for (std::size_t i = 0; i < level.Tiles.size(); ++i) {
      const XMLTile& tile = level.Tiles[i];
      // Odd rows have one cell fewer, hence the tile.X % 2: with 11 columns, row 1 ends at column
      // 9 and row 2 at column 10.
      EXPECT_TRUE(tile.X >= 0 && tile.X < level.Rows && tile.Y >= 0 && tile.Y < level.Columns - tile.X % 2)
          << tile.X << "," << tile.Y;
      EXPECT_TRUE(cells.insert({tile.X, tile.Y}).second) << "twice: " << tile.X << "," << tile.Y;
      if (i > 0) {
        const XMLTile& before = level.Tiles[i - 1];
        EXPECT_TRUE(before.X < tile.X || (before.X == tile.X && before.Y < tile.Y))
            << "not in row-major order";
      }
      colors.insert(tile.Color);
    }
    // Tiles are in row order, so the last one is in the lowest filled row; this fails if Rows
    // counts empty rows below it.
    EXPECT_EQ(level.Tiles.back().X, level.Rows - 1) << "the board ends at its lowest bubble";
    EXPECT_EQ(LooseTiles(level), 0);
    colors.erase(0);  // kinds without a colour of their own
    // The recipe's number must be reached exactly: a colour that was planned but never drawn fails
    // just as an extra one does.
    EXPECT_EQ(static_cast<int>(colors.size()), RecipeOf(number).colors);
  }
}

TEST(LevelDesigner, EachKindComesInAloneAndLowOnARestLevelAndKeepsComingBack) {
  auto count = [](const XMLLevel& level, BubbleType type, int fromRow) {
    return std::count_if(level.Tiles.begin(), level.Tiles.end(), [&](const XMLTile& tile) {
      return tile.ID == static_cast<int>(type) && tile.X >= fromRow;
    });
  };
  for (const KindIntroduction& intro : IntroducedKinds()) {
    SCOPED_TRACE(static_cast<int>(intro.type));
    // New kinds arrive on the first level of a block of ten, such as 11 or 21, just after the
    // hardest level of the block before.
    EXPECT_EQ((intro.level - 1) % 10, 0) << "a rest level";
    for (int number = kFirstDesignedLevel; number < intro.level; ++number)
      EXPECT_EQ(count(DesignLevel(number), intro.type, 0), 0) << number;
    const XMLLevel first = DesignLevel(intro.level);
    const long all = count(first, intro.type, 0);
    EXPECT_GE(all, 2);
    // Counting again from row Rows - 2 covers the two lowest rows, so equal counts mean that none
    // of the new kind sits higher up.
    EXPECT_EQ(count(first, intro.type, first.Rows - 2), all) << "within the first shots' reach";
    EXPECT_EQ(
        std::count_if(first.Tiles.begin(), first.Tiles.end(),
                      [](const XMLTile& tile) { return tile.ID != static_cast<int>(BubbleType::Color); }),
        all)
        << "the new kind alone";
    int later = 0;
    // Adds one for each board that holds the kind, however many bubbles of it there are.
    for (int number = intro.level + 1; number <= kLastDesignedLevel; ++number)
      later += count(DesignLevel(number), intro.type, 0) > 0;
    // The demand shrinks with the levels that remain: 24 further levels ask for 2 boards, 48 or
    // more ask for 4, and fewer than 12 ask for none.
    EXPECT_GE(later, std::min(4, (kLastDesignedLevel - intro.level) / 12)) << "mixed in later";
  }
}

TEST(LevelDesigner, ANumberAlwaysDrawsTheSameBoardAndItsNeighboursOthers) {
  EXPECT_EQ(DesignLevel(57), DesignLevel(57));
  EXPECT_NE(DesignLevel(57).Tiles, DesignLevel(58).Tiles);
  // 57 and 67 hold the same place in their blocks, so a board that depended on that place alone
  // would fail here.
  EXPECT_NE(DesignLevel(57).Tiles, DesignLevel(67).Tiles);
}

TEST(LevelDesigner, BoardsGrowTallerThanTheScreenAndTakeMoreColoursAsThePlayerGoesOn) {
  struct Span {
    int from, to;
    int fewestColors, mostColors;
  };
  // Rows on screen at once: a taller board scrolls.
  constexpr int kRowsOnScreen = 13;
  for (const Span& span :
       {Span{11, 20, 3, 3}, Span{21, 40, 3, 4}, Span{81, 130, 4, 6}, Span{131, 200, 5, 6}}) {
    // Starts above any expected colour count, so the first level of the span replaces it.
    int fewest = 99, most = 0;
    for (int number = span.from; number <= span.to; ++number) {
      fewest = std::min(fewest, RecipeOf(number).colors);
      most = std::max(most, RecipeOf(number).colors);
    }
    EXPECT_EQ(fewest, span.fewestColors) << span.from;
    EXPECT_EQ(most, span.mostColors) << span.from;
  }
  // Averages are compared because single boards may go up and down. Each range covers 30 levels,
  // three whole blocks, so the rhythm inside a block does not tilt the result.
  auto meanRows = [](int from, int to) {
    double rows = 0;
    for (int number = from; number <= to; ++number) rows += DesignLevel(number).Rows;
    return rows / (to - from + 1);
  };
  EXPECT_LT(meanRows(11, 40), kRowsOnScreen);
  EXPECT_GT(meanRows(171, 200), 2 * kRowsOnScreen);
  EXPECT_LT(meanRows(11, 40), meanRows(91, 120));
  EXPECT_LT(meanRows(91, 120), meanRows(171, 200));
}

TEST(LevelDesigner, TheWantedWinRateFallsThroughEachBlockOfTenAndRestsAfterItsHardestLevel) {
  for (int block = 0; block < 30; ++block) {
    const int first = block * 10 + 1;
    const int hardest = first + 9;
    // The nine other levels need only be easier than the tenth; they need not fall steadily, as
    // the breather below shows.
    for (int number = first; number < hardest; ++number)
      EXPECT_GT(TargetWinRate(number), TargetWinRate(hardest)) << number;
    // Level 300 ends the range checked here, so it has no rest level after it to compare with.
    if (hardest < 300) {
      EXPECT_GT(TargetWinRate(hardest + 1), TargetWinRate(hardest) + 0.2) << hardest;
    }
    // The sixth level of a block is easier than the fifth: 6 against 5, 16 against 15.
    EXPECT_GT(TargetWinRate(first + 5), TargetWinRate(first + 4)) << "a breather mid-block " << first;
  }
  for (int number = 1; number <= 300; ++number) EXPECT_GE(TargetWinRate(number), kTargetWinRateLow) << number;
  EXPECT_GT(kTargetWinRateLow, kWinRateFloor);
  // Levels with the same place in their blocks are compared, tenth with tenth and first with
  // first, so this shows the long trend and not the swing inside a block.
  EXPECT_GT(TargetWinRate(20), TargetWinRate(300));
  EXPECT_GT(TargetWinRate(21), TargetWinRate(291));
}

}  // namespace
