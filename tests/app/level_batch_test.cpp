/*
 * Runs whole level batches on a scratch folder of patterns and judges them by the status, the two
 * text streams and the files written. The fixture fills the pattern folder, Options points a batch
 * of thirty levels at it, and RunBatch captures what the batch prints. Every output folder lies
 * inside the same scratch folder, so the teardown removes it too.
 */
#include "app/level_batch.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/read_all.hpp"

namespace {
namespace fs = std::filesystem;

// HEXPOP_FIXTURES must expand to a string literal, since it is joined to the next one at compile
// time.
const std::string kPatterns = HEXPOP_FIXTURES "/patterns";

struct BatchRun {
  int status = 0;
  std::string out;
  std::string errors;
};

// Temporary files take the place of the console streams. They vanish when closed, so both are read
// first.
BatchRun RunBatch(const GenLevelsOptions& options) {
  std::FILE* out = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  BatchRun run;
  run.status = RunLevelBatch(options, out, errors);
  run.out = ReadAll(out);
  run.errors = ReadAll(errors);
  std::fclose(out);
  std::fclose(errors);
  return run;
}

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, so a caller has to check that it exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    m_folder =
        fs::temp_directory_path() / ("hexpop_batch_" + std::to_string(::getpid()) + "_" + test->name());
    fs::remove_all(m_folder);
    fs::create_directories(m_folder / "patterns");
    // Patterns 21 to 40 from the three good fixtures, and the broken one as pattern 24.
    for (int n = 21; n <= 40; ++n) {
      // The remainder cycles through fixtures 21, 22 and 23: pattern 25 has remainder 1 and copies
      // fixture 22, pattern 26 copies fixture 23.
      const int source = n == 24 ? 24 : 21 + n % 3;
      fs::copy_file(kPatterns + "/Pattern" + std::to_string(source) + ".xml",
                    m_folder / "patterns" / ("Pattern" + std::to_string(n) + ".xml"));
    }
  }
  void TearDown() override { fs::remove_all(m_folder); }

  GenLevelsOptions Options(const fs::path& out, unsigned long long seed) const {
    GenLevelsOptions options;
    options.patternFolder = (m_folder / "patterns").string();
    options.outFolder = out.string();
    options.from = 201;
    options.to = 230;
    options.seed = seed;
    return options;
  }

  fs::path m_folder;
};

TEST_F(LevelBatchTest, CreatesItsFolderNamesTheBrokenPatternAndRepeatsForOneSeed) {
  // Neither "a" nor "deep" exists yet, so the batch has to create nested folders.
  const BatchRun first = RunBatch(Options(m_folder / "a" / "deep", 5));
  const BatchRun second = RunBatch(Options(m_folder / "b", 5));
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_NE(
      first.errors.find("skipped the broken pattern " + (m_folder / "patterns" / "Pattern24.xml").string()),
      std::string::npos)
      << first.errors;
  EXPECT_NE(first.out.find("30 of 30 levels written"), std::string::npos) << first.out;
  for (int n = 201; n <= 230; ++n) {
    const std::string name = "Level" + std::to_string(n) + ".xml";
    // Without this check, two missing files would both read as empty and compare equal.
    ASSERT_TRUE(fs::is_regular_file(m_folder / "a" / "deep" / name)) << name;
    EXPECT_EQ(ReadFile(m_folder / "a" / "deep" / name), ReadFile(m_folder / "b" / name)) << name;
  }
}

TEST_F(LevelBatchTest, AFailedWriteIsSaidAndEndsWithAnError) {
  // A folder where a level file should go cannot be replaced by it.
  fs::create_directories(m_folder / "out" / "Level203.xml" / "keep");
  // One failed write does not stop the batch: the other 29 levels are still written, but the
  // status becomes 1.
  const BatchRun blocked = RunBatch(Options(m_folder / "out", 5));
  EXPECT_EQ(blocked.status, 1);
  EXPECT_NE(blocked.errors.find("Level203.xml"), std::string::npos) << blocked.errors;
  EXPECT_NE(blocked.out.find("29 of 30 levels written"), std::string::npos) << blocked.out;

  // An output "folder" that is a file cannot be created at all.
  std::ofstream(m_folder / "file") << "x";
  const BatchRun noFolder = RunBatch(Options(m_folder / "file", 5));
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_NE(noFolder.errors.find("cannot create the output folder"), std::string::npos) << noFolder.errors;

  // The output folder is usable this time, so the error can only come from the patterns.
  GenLevelsOptions missing = Options(m_folder / "out2", 5);
  missing.patternFolder = (m_folder / "nowhere").string();
  const BatchRun noPatterns = RunBatch(missing);
  EXPECT_EQ(noPatterns.status, 1);
  EXPECT_NE(noPatterns.errors.find("does not exist"), std::string::npos) << noPatterns.errors;
}

}  // namespace
