/*
 * Checks the way from a level number to a level that can be played: number to file, file to
 * record, record to a verdict on whether it makes a game. The rule tests damage a good record in
 * one respect at a time and expect the reason in words. The resource tests point the assets root
 * at the fixtures and load through LoadPlayableLevel or through the LevelDataController cache. The
 * two treat numbers above 300 differently: the loader maps them to another file, the cache answers
 * with level 300.
 */
#include "levels/level_catalog.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/store/text_resource.hpp"
#include "levels/level_data_controller.hpp"
#include "levels/level_rules.hpp"

namespace {

TEST(LevelNumberTest, LevelsAbove300ReplayFiles100To299) {
  const std::pair<int, int> cases[] = {{1, 1},     {17, 17},   {300, 300}, {301, 101}, {499, 299},
                                       {500, 100}, {501, 101}, {700, 100}, {0, 0}};
  // Up to 300 a level has its own file. Beyond that the files go round: 301 gives 101 and 499
  // gives 299, then 500 starts again at 100 and 501 gives 101. Level 0 is left as it is.
  for (const auto& [level, file] : cases) EXPECT_EQ(LevelFileNumber(level), file) << level;
}

TEST(LevelNumberTest, PathsOfALevelFile) {
  EXPECT_EQ(LevelResourcePath(17), "Levels/Level17");
  ::setenv("HEXPOP_DATA_DIR", ::testing::TempDir().c_str(), 1);
  // The data folder is reset so that the path below is worked out from the variable just set, not
  // from a folder chosen earlier.
  eng::ResetDataFolder();
  EXPECT_EQ(LevelDataFilePath(17), eng::DataFolder() + "Resources/Levels/Level17.xml");
}

// A tile is ID, colour, row, column. The second tile sits in the last cell of row 1: odd rows have
// one cell fewer, so with 11 columns they end at column 9.
XMLLevel Playable() {
  XMLLevel level;
  level.Rows = 2;
  level.Columns = 11;
  level.TotalBalls = 20;
  level.RatingScores = std::vector<int>{10, 20, 30};
  level.Tiles = {{13, 1, 0, 10}, {13, 2, 1, 9}};
  return level;
}

TEST(LevelRulesTest, APlayableLevelNeedsThreeThresholdsAndCellsOfTheBoard) {
  EXPECT_EQ(CheckPlayable(Playable(), "x"), std::nullopt);
  struct Case {
    void (*change)(XMLLevel&);
    const char* reason;
  };
  // Each change starts from a fresh Playable record. Changes to Columns also replace or clear the
  // tiles, since a tile left outside the narrower grid could be reported instead of the column
  // count.
  const Case cases[] = {
      {[](XMLLevel& l) { l.RatingScores.reset(); }, "has no rating scores"},
      {[](XMLLevel& l) {
         l.RatingScores = std::vector<int>{10, 20};
       },
       "has 2 rating scores"},
      {[](XMLLevel& l) {
         l.RatingScores = std::vector<int>{0, 0, 0};
       },
       "third rating score is 0"},
      {[](XMLLevel& l) {
         l.RatingScores = std::vector<int>{1, 2, -3};
       },
       "third rating score is -3"},
      {[](XMLLevel& l) { l.TotalBalls = -1; }, "TotalBalls is -1"},
      // A level without shots never ends; one without two columns has odd rows with no cell.
      {[](XMLLevel& l) { l.TotalBalls = 0; }, "TotalBalls is 0; a level needs at least one shot"},
      {[](XMLLevel& l) {
         l.Columns = 1;
         l.Tiles = {{13, 1, 0, 0}};
       },
       "Columns is 1; a level needs at least 2 columns"},
      {[](XMLLevel& l) {
         l.Columns = 0;
         l.Tiles.clear();
       },
       "Columns is 0"},
      {[](XMLLevel& l) {
         // Column 10 is within the 11 columns but past the end of an odd row, so a plain grid
         // check would let it through. The message counts tiles from 1.
         l.Tiles.push_back({13, 1, 1, 10});
       },
       "tile 3 at row 1, column 10 lies past the end"},
  };
  for (const Case& c : cases) {
    XMLLevel level = Playable();
    c.change(level);
    const auto problem = CheckPlayable(level, "Levels/Level5");
    ASSERT_TRUE(problem) << c.reason;
    EXPECT_EQ(problem->file, "Levels/Level5");
    EXPECT_NE(problem->reason.find(c.reason), std::string::npos) << problem->reason;
  }
}

class LevelResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The assets root is shared by the whole program, so the old one is kept and put back in
    // TearDown.
    m_oldAssets = eng::AssetsRoot();
    eng::SetAssetsRoot(std::string(HEXPOP_FIXTURES) + "/levels");
  }
  void TearDown() override { eng::SetAssetsRoot(m_oldAssets); }

 private:
  std::string m_oldAssets;
};

TEST_F(LevelResourcesTest, PlayableLevelComesFromTheMappedFile) {
  const LevelLoad load = LoadPlayableLevel(301);
  ASSERT_TRUE(load);
  EXPECT_EQ(load.level->TotalBalls, 25);  // Level101
}

TEST_F(LevelResourcesTest, UnplayableOrMissingLevelsComeBackAsErrors) {
  struct Case {
    int level;
    const char* message;
  };
  // Here a missing file is an error that is also logged, unlike in XMLLevel::Load, which reports
  // it as Missing and logs nothing.
  const Case cases[] = {{7, "Level file Levels/Level7: has 2 rating scores"},
                        {8, "Level file Levels/Level8: is not well-formed XML"},
                        {9, "Level file Levels/Level9: not found"},
                        {0, "there is no such level"}};
  for (const Case& c : cases) {
    eng::LogCapture log;
    const LevelLoad load = LoadPlayableLevel(c.level);
    ASSERT_TRUE(load.error) << c.level;
    EXPECT_NE(load.error->Message().find(c.message), std::string::npos) << load.error->Message();
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, c.message)) << c.level;
  }
}

TEST_F(LevelResourcesTest, CacheHoldsLoadedLevelsAndClampsHighNumbers) {
  {
    // The engine lives in its own block so that its end, and the cache's with it, comes before the
    // last check that Instance is null again.
    eng::Engine engine;
    auto* cache = engine.CreateNode("Levels")->AddComponent<LevelDataController>();
    ASSERT_EQ(LevelDataController::Instance(), cache);
    // Looking a level up does not load it: the slot stays null until LoadLevelData has run.
    EXPECT_EQ(cache->GetLevelData(300), nullptr);
    cache->LoadLevelData(300);
    cache->LoadLevelData(8);  // damaged: the slot stays empty
    ASSERT_NE(cache->GetLevelData(400), nullptr);
    // The same pointer, not an equal copy: numbers past the last slot are answered from slot 300.
    EXPECT_EQ(cache->GetLevelData(400), cache->GetLevelData(300));
    EXPECT_EQ(cache->GetLevelData(300)->TotalBalls, 10);
    EXPECT_EQ(cache->GetLevelData(8), nullptr);
    EXPECT_EQ(cache->GetLevelData(0), nullptr);
    eng::LogCapture log;
    // Loading does not clamp as looking up does; 301 is turned away with a warning.
    cache->LoadLevelData(301);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "no slot for level 301"));
  }
  EXPECT_EQ(LevelDataController::Instance(), nullptr);
}

}  // namespace
