#pragma once
// A headless game scene on a level made in the test, in a fresh data folder with fresh progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/scoped_data_folder.hpp"
#include "game/game_harness.hpp"
#include "levels/level_document.hpp"
#include "levels/xml_level.hpp"
#include "player/data_controller.hpp"
#include "player/global.hpp"

namespace game_test {

// A level of colour bubbles: `rows` full rows of 11 (10 on odd rows), colours cycling from Red.
inline XMLLevel ColourRows(int rows, int shots, std::vector<int> thresholds = {1000, 2000, 3000}) {
  XMLLevel level;
  level.Rows = rows;
  level.Columns = 11;
  level.TotalBalls = shots;
  level.RatingScores = std::move(thresholds);
  int colour = 0;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < (row % 2 ? 10 : 11); ++column)
      level.Tiles.push_back({static_cast<int>(BubbleType::Color), 1 + (colour++ % 7), row, column});
  return level;
}

class GameScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::GameBoosts.reset();
    DataController::StartUp();
  }

  // Opens the level and runs the opening camera move.
  void Play(const XMLLevel& level, int levelNumber = 1, std::uint64_t seed = 7) {
    harness.OpenText(WriteLevelDocument(level), {levelNumber, seed});
    ASSERT_TRUE(harness.WaitForStage()) << "the stage comes into view";
  }

  ScopedDataFolder folder;
  GameHarness harness;
};

}  // namespace game_test
