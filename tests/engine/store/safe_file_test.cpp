/*
 * Exercises WriteFileSafely on real files in a scratch folder, first replacing a file with and
 * without a backup path, then aiming at two targets that cannot be written and checking what is
 * left on disk.
 */
#include "engine/store/safe_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/store/scoped_data_folder.hpp"

namespace {

TEST(WriteFileSafely, ReplacesTheFileAndKeepsTheOldOneOnlyWhenAsked) {
  ScopedDataFolder folder;
  const std::string path = folder.File("level.xml");
  ASSERT_TRUE(eng::WriteFileSafely(path, "first"));
  ASSERT_TRUE(eng::WriteFileSafely(path, "second"));
  EXPECT_EQ(ReadFileText(path), "second");
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));

  // The backup takes the text being replaced, so it holds "second" and not "first".
  ASSERT_TRUE(eng::WriteFileSafely(path, "third", {.backupPath = path + ".bak"}));
  EXPECT_EQ(ReadFileText(path), "third");
  EXPECT_EQ(ReadFileText(path + ".bak"), "second");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(WriteFileSafely, AFailedWriteSaysWhyAndLeavesTheFileAlone) {
  ScopedDataFolder folder;
  eng::LogCapture log;
  EXPECT_FALSE(eng::WriteFileSafely(folder.File("missing/level.xml"), "text"));
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "missing/level.xml"));

  // The target is a folder: the rename fails after the temporary file was written.
  const std::string blocked = folder.File("blocked");
  // The inner folder keeps the target from being empty, so it cannot simply be removed to make
  // room.
  std::filesystem::create_directories(blocked + "/inside");
  EXPECT_FALSE(eng::WriteFileSafely(blocked, "text"));
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
  EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));
}

}  // namespace
