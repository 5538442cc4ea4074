/*
 * Exercises the path from stored patterns to playable level files. A library reads numbered
 * patterns from a folder, a stack sets the drawn ones below one another and fits their tiles to
 * the rows, and a batch writer saves the results. Even rows have the full width and odd rows one
 * cell less, so whether a tile fits depends on the row its pattern starts on. Draws come from a
 * generator the test seeds itself, which makes a run repeatable.
 */
#include "levels/level_generator.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/store/text_resource.hpp"
#include "levels/level_document.hpp"
#include "levels/level_rules.hpp"
#include "levels/pattern_stack.hpp"

namespace {
namespace fs = std::filesystem;

const std::string kPatterns = std::string(HEXPOP_FIXTURES) + "/patterns";

// A failed load is recorded as a test failure and an empty level is returned, so the caller goes
// on without dereferencing an absent result.
XMLLevel Pattern(int number) {
  LevelLoad load = XMLLevel::Load(kPatterns + "/Pattern" + std::to_string(number) + ".xml");
  EXPECT_TRUE(load) << number;
  return load ? *load.level : XMLLevel{};
}

// Binary mode leaves line endings untouched, so comparing two results compares the files byte for
// byte. A file that cannot be opened reads as empty text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scratch folder per test, removed afterwards.
class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run at the same time out of each other's
    // folder. The removal below clears what an interrupted run left under the same name.
    m_folder = fs::temp_directory_path() / ("hexpop_gen_" + std::to_string(::getpid()) + "_" + test->name());
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // Patterns 21 to 40, each a copy of fixture 21, 22 or 23 in turn (heights 6, 4 and 3).
  fs::path FullPatternSet() {
    const fs::path folder = m_folder / "patterns";
    fs::create_directories(folder);
    // The remainder picks the fixture: 24 % 3 is 0 and gives 21, 40 % 3 is 1 and gives 22.
    for (int n = 21; n <= 40; ++n)
      fs::copy_file(kPatterns + "/Pattern" + std::to_string(21 + n % 3) + ".xml",
                    folder / ("Pattern" + std::to_string(n) + ".xml"));
    return folder;
  }

  fs::path m_folder;
};

TEST(PatternStackTest, APatternGoesBelowTheRowsStackedBeforeIt) {
  PatternStack stack;
  ASSERT_EQ(stack.Add(Pattern(21)), StackResult::Added);
  ASSERT_EQ(stack.Add(Pattern(22)), StackResult::Added);
  const XMLLevel level = stack.ToLevel();
  EXPECT_EQ(level.Rows, 10);
  EXPECT_EQ(level.Columns, 11);
  // The second pattern's row 2 is the level's row 8.
  EXPECT_EQ(level.Tiles[7], (XMLTile{13, 2, 8, 10}));
  ASSERT_EQ(level.Tiles.size(), 9u);
  for (std::size_t i = 1; i < level.Tiles.size(); ++i) {
    const XMLTile& a = level.Tiles[i - 1];
    const XMLTile& b = level.Tiles[i];
    EXPECT_TRUE(a.X < b.X || (a.X == b.X && a.Y < b.Y)) << "row-major order at " << i;
  }
  // Scores add up over the patterns: fixture 21 brings 1000, 2000 and 3000, fixture 22 brings 500,
  // 1000 and 1500. Shots are 30 for each pattern.
  EXPECT_EQ(level.RatingScores, (std::vector<int>{1500, 3000, 4500}));
  EXPECT_EQ(level.TotalBalls, 60);
}

TEST(PatternStackTest, FivePatternsOfThirtyBallsAllowOneHundredFiftyShots) {
  PatternStack stack;
  for (int i = 0; i < 5; ++i) stack.Add(Pattern(21));
  EXPECT_EQ(stack.TotalBalls(), 150);
  EXPECT_EQ(stack.Rows(), 30);
  EXPECT_EQ(stack.RatingScores(), (std::array<int, 3>{5000, 10000, 15000}));
}

TEST(PatternStackTest, APatternWithoutTilesOrPastTheLastRowAddsNothing) {
  PatternStack stack;
  XMLLevel empty;
  empty.Rows = 5;
  empty.Columns = 11;
  EXPECT_EQ(stack.Add(empty), StackResult::NoTiles);
  XMLLevel tall = Pattern(21);
  // Height is taken from the declared Rows, not from the lowest tile. With all but 3 rows used up,
  // the 4 rows of fixture 22 would end one past the limit.
  tall.Rows = kMaxLevelRows - 3;
  EXPECT_EQ(stack.Add(tall), StackResult::Added);
  EXPECT_EQ(stack.Add(Pattern(22)), StackResult::TooTall);
  EXPECT_EQ(stack.Rows(), tall.Rows);
  EXPECT_EQ(stack.Patterns(), 1);
}

TEST(PatternStackTest, TilesPastAnOddRowsEndMoveToItsLastCellOrAreLeftOut) {
  // Pattern 23 is 3 rows high, so a second copy starts on odd row 3: its row 0 tiles at columns 9
  // and 10 meet a row of 10 cells, and its row 2 tile at column 10 lands on odd row 5.
  PatternStack stack;
  stack.Add(Pattern(23));
  stack.Add(Pattern(23));
  int fitted = 0;
  const XMLLevel level = stack.ToLevel(&fitted);
  // Moved and left-out tiles count together. The tile for row 3, column 10 is dropped because
  // column 9 is taken, and the one for row 5, column 10 moves to column 9, so six tiles become
  // five.
  EXPECT_EQ(fitted, 2);
  const std::vector<XMLTile> expected = {
      {13, 7, 0, 9}, {13, 7, 0, 10}, {13, 1, 2, 10}, {13, 7, 3, 9}, {13, 1, 5, 9}};
  EXPECT_EQ(level.Tiles, expected);
  EXPECT_EQ(CheckPlayable(level, "stacked"), std::nullopt);
}

TEST(PatternStackTest, FittingKeepsRowMajorOrderAndOneTilePerCell) {
  // The column count is the width of an even row; with 11 columns the last cell of odd row 1 is
  // column 9. The last field counts tiles moved or left out.
  struct Case {
    std::vector<XMLTile> tiles;
    int columns;
    std::vector<XMLTile> fitted;
    int changed;
  };
  const Case cases[] = {
      {{{13, 1, 0, 10}, {13, 1, 1, 9}}, 11, {{13, 1, 0, 10}, {13, 1, 1, 9}}, 0},
      {{{13, 1, 1, 10}}, 11, {{13, 1, 1, 9}}, 1},
      // A narrower last pattern: both overhanging tiles of row 0 want column 7; the first gets it.
      {{{13, 1, 0, 6}, {13, 2, 0, 9}, {13, 3, 0, 10}}, 8, {{13, 1, 0, 6}, {13, 2, 0, 7}}, 2},
      {{{13, 1, 0, 6}, {13, 2, 0, 7}, {13, 3, 0, 10}}, 8, {{13, 1, 0, 6}, {13, 2, 0, 7}}, 1},
  };
  for (const Case& c : cases) {
    std::vector<XMLTile> tiles = c.tiles;
    EXPECT_EQ(FitTilesToRows(tiles, c.columns), c.changed);
    EXPECT_EQ(tiles, c.fitted);
  }
}

TEST_F(GeneratorTest, BrokenPatternIsReportedOnceByNameAndAMissingOneSilently) {
  eng::LogCapture log;
  PatternLibrary library(kPatterns);
  EXPECT_EQ(library.Get(24), nullptr);
  EXPECT_EQ(library.Get(24), nullptr);
  EXPECT_EQ(library.Get(39), nullptr);
  EXPECT_EQ(library.Get(0), nullptr);
  EXPECT_EQ(library.Get(-3), nullptr);
  // Two requests for broken pattern 24 give one problem, and numbers without a file, zero and
  // negatives included, give none.
  ASSERT_EQ(library.Problems().size(), 1u);
  EXPECT_NE(library.Problems()[0].file.find("Pattern24.xml"), std::string::npos);
  ASSERT_NE(library.Get(21), nullptr);
  EXPECT_EQ(library.Get(21)->Rows, 6);
  // Files are counted, not readable patterns, so broken 24 is included beside 21, 22 and 23.
  EXPECT_EQ(library.CountFiles(), 4);
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Pattern24.xml"));
}

TEST_F(GeneratorTest, AMissingPatternLeavesOnePatternFewerNotAGap) {
  // Only pattern 1 exists; the draws of pattern 2 add nothing.
  fs::copy_file(kPatterns + "/Pattern21.xml", m_folder / "Pattern1.xml");
  PatternLibrary library(m_folder.string());
  eng::Random random(3);
  // Ten draws between patterns 1 and 2. The seed must yield a mix, because the two assertions
  // below reject a run with no hit or with ten.
  const GeneratedLevel generated = GenerateLevel(library, random, 10, 2);
  ASSERT_GT(generated.patterns, 0);
  ASSERT_LT(generated.patterns, 10);
  EXPECT_EQ(generated.level.Rows, 6 * generated.patterns);
  // Every copy of the pattern sits right below the one before: its tiles at rows 0, 2 and 5.
  ASSERT_EQ(generated.level.Tiles.size(), 5u * generated.patterns);
  // The fifth tile of a copy lies on its last row: for copy 2 that is tile 14, on row 6 * 2 + 5 =
  // 17.
  for (int copy = 0; copy < generated.patterns; ++copy)
    EXPECT_EQ(generated.level.Tiles[5 * copy + 4].X, 6 * copy + 5);
  EXPECT_EQ(
      generated.level.RatingScores,
      (std::vector<int>{1000 * generated.patterns, 2000 * generated.patterns, 3000 * generated.patterns}));
  EXPECT_EQ(generated.level.TotalBalls, 0);  // the editor keeps its own shot count
}

TEST_F(GeneratorTest, BatchLevelsCanBePlayedAndTheSameSeedWritesTheSameBytes) {
  PatternLibrary library(FullPatternSet().string());
  // Each batch gets a fresh generator but shares the library, so patterns loaded for an earlier
  // batch must not change a later one.
  const auto write = [&](const std::string& name, std::uint64_t seed) {
    eng::Random random(seed);
    return WriteLevelBatch(library, random, (m_folder / name / "levels").string(), 201, 300);
  };
  const std::vector<BatchOutcome> first = write("a", 11);
  write("b", 11);
  write("c", 12);
  ASSERT_EQ(first.size(), 100u);
  // Two seeds may draw the same level by chance, so one differing file is enough.
  bool anyDifferent = false;
  for (const BatchOutcome& outcome : first) {
    ASSERT_EQ(outcome.problem, std::nullopt) << outcome.level;
    EXPECT_GE(outcome.patterns, 5);
    EXPECT_LE(outcome.patterns, 8);
    const LevelLoad load = XMLLevel::Load(outcome.path);
    ASSERT_TRUE(load) << outcome.path;
    EXPECT_EQ(CheckPlayable(*load.level, outcome.path), std::nullopt);
    EXPECT_EQ(load.level->TotalBalls, 30 * outcome.patterns);
    const std::string name = "Level" + std::to_string(outcome.level) + ".xml";
    EXPECT_EQ(ReadFile(m_folder / "a/levels" / name), ReadFile(m_folder / "b/levels" / name)) << name;
    anyDifferent =
        anyDifferent || ReadFile(m_folder / "a/levels" / name) != ReadFile(m_folder / "c/levels" / name);
  }
  EXPECT_TRUE(anyDifferent);
}

TEST_F(GeneratorTest, PatternsComeFromTheDataFolderElseFromTheShippedAssets) {
  const std::string oldAssets = eng::AssetsRoot();
  const char* oldData = std::getenv("HEXPOP_DATA_DIR");
  // Copied before setenv, which may invalidate the pointer from getenv. The checks below are
  // EXPECTs, so a failing one still reaches the lines that restore the process-wide settings.
  const std::string keptData = oldData ? oldData : "";
  ::setenv("HEXPOP_DATA_DIR", (m_folder / "data").c_str(), 1);
  eng::ResetDataFolder();
  fs::create_directories(m_folder / "assets" / "Patterns");
  eng::SetAssetsRoot((m_folder / "assets").string());
  EXPECT_EQ(fs::path(DefaultPatternFolder()), m_folder / "assets" / "Patterns");
  // An empty folder of the author's does not hide the shipped patterns; one with patterns does.
  fs::create_directories(m_folder / "data" / "Resources" / "Patterns");
  EXPECT_EQ(fs::path(DefaultPatternFolder()), m_folder / "assets" / "Patterns");
  fs::copy_file(kPatterns + "/Pattern21.xml", m_folder / "data" / "Resources" / "Patterns" / "Pattern1.xml");
  EXPECT_EQ(fs::path(DefaultPatternFolder()), m_folder / "data" / "Resources" / "Patterns");
  eng::SetAssetsRoot(oldAssets);
  ::setenv("HEXPOP_DATA_DIR", keptData.c_str(), 1);
  eng::ResetDataFolder();
}

TEST_F(GeneratorTest, ALevelWithoutReadablePatternsIsNotWritten) {
  // This folder does not exist, so no draw finds a pattern. The batch must still return an outcome
  // for level 5 that carries the reason.
  PatternLibrary library((m_folder / "none").string());
  eng::Random random(1);
  const std::vector<BatchOutcome> outcomes =
      WriteLevelBatch(library, random, (m_folder / "out").string(), 5, 5);
  ASSERT_EQ(outcomes.size(), 1u);
  ASSERT_TRUE(outcomes[0].problem);
  EXPECT_NE(outcomes[0].problem->reason.find("none of its patterns"), std::string::npos);
  EXPECT_FALSE(fs::exists(m_folder / "out" / "Level5.xml"));
}

}  // namespace
