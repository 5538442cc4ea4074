#pragma once
// A headless game scene on a level made in the test, in a fresh data folder with fresh progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_controller.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "game/game_controller.hpp"
#include "game/game_harness.hpp"
#include "game/game_ui.hpp"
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

  GameController& Game() { return *harness.Controller(); }
  BubbleController& Board() { return *harness.BoardController(); }
  GameUI& Ui() { return *harness.Ui(); }
  BaseBubble* At(int row, int column) {
    return BubbleController::AsBubble(Board().Matrix().GetBubble(row, column));
  }
  // Takes a bubble off the board the way a pop does (it scores, the cells it held are checked).
  void Pop(int row, int column) {
    Board().DestroyBubble(At(row, column), true, true, false, 0.0f, 1.0f, nullptr);
  }
  static int Stored(const std::string& key, int absent = -100) {
    return eng::Prefs::Instance().GetInt(key, absent);
  }
  std::vector<int> ScoreValues() const {
    std::vector<int> values;
    for (const ScoreGain& gain : harness.Scores()) values.push_back(gain.value);
    return values;
  }

  ScopedDataFolder folder;
  GameHarness harness;
};

}  // namespace game_test
