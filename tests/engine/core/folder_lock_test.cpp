/*
 * Exercises a lock file within one process, across two processes and on paths that cannot be
 * opened. Each test works in its own temporary folder. FolderLock tries to take the lock in its
 * constructor and gives it up when destroyed, so the tests use block scopes to end a lock and
 * construct a new object for each attempt.
 */
#include "engine/core/folder_lock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "hexpop-lock-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the folder's real name can be copied from
    // pattern only after this call.
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    folder = pattern;
    path = folder + "/hexpop.lock";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // A child process that takes the lock and waits to be killed; its pid once it holds the lock.
  pid_t StartOwner() {
    // The child sends one byte through the pipe after its attempt, so the parent does not go on
    // before the lock is taken. The parent closes its write end first; otherwise a child that died
    // early would leave the read waiting forever.
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      eng::FolderLock lock(path);
      const char held = lock.Held() ? '1' : '0';
      [[maybe_unused]] const ssize_t told = ::write(ready[1], &held, 1);
      // Never returning keeps the lock object alive and stops the child from running the rest of
      // the tests.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = '0';
    const bool told = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    EXPECT_TRUE(told && held == '1') << "the owner took the lock";
    return child;
  }
  static void Kill(pid_t child) {
    ::kill(child, SIGKILL);  // a crash: no destructor runs, the system alone releases the lock
    // Waiting for the child to end means its lock is gone before the test tries again, and no
    // zombie remains.
    int status = 0;
    ::waitpid(child, &status, 0);
  }

  std::string folder;
  std::string path;
};

TEST_F(FolderLockTest, ASecondLockOnTheSameFileIsBusyUntilTheFirstGoes) {
  {
    eng::FolderLock first(path);
    ASSERT_TRUE(first.Held()) << first.Problem();
    // Same process, same file: a lock that only kept other processes out would fail here.
    eng::FolderLock second(path);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Busy());
    EXPECT_EQ(second.HolderProcess(), ::getpid()) << "the holder wrote its process id";
  }
  eng::FolderLock again(path);
  EXPECT_TRUE(again.Held()) << "released with its owner";
}

TEST_F(FolderLockTest, ALiveOwnerInAnotherProcessHoldsItAndADeadOneLeavesItFree) {
  const pid_t owner = StartOwner();
  // Must stop the test before Kill: StartOwner returns -1 when the pipe or fork fails, and kill
  // with -1 signals every process the caller may signal.
  ASSERT_GT(owner, 0);
  {
    eng::FolderLock mine(path);
    EXPECT_FALSE(mine.Held());
    EXPECT_TRUE(mine.Busy()) << "the owner is alive";
    EXPECT_EQ(mine.HolderProcess(), owner);
  }
  Kill(owner);
  eng::FolderLock mine(path);
  EXPECT_TRUE(mine.Held()) << "a crashed owner leaves nothing stuck: " << mine.Problem();
  EXPECT_FALSE(mine.Busy());
  EXPECT_EQ(mine.HolderProcess(), ::getpid()) << "the stale process id was replaced";
}

TEST_F(FolderLockTest, AFileThatCannotBeOpenedIsNeitherHeldNorBusy) {
  eng::FolderLock missing(folder + "/no/such/folder/hexpop.lock");
  EXPECT_FALSE(missing.Held());
  // Busy is kept for a lock someone else holds; a path that cannot be opened is reported through
  // Problem instead.
  EXPECT_FALSE(missing.Busy());
  EXPECT_FALSE(missing.Problem().empty());

  // A link planted where the lock goes is not followed: the file it names is left alone.
  const std::string target = folder + "/precious.txt";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the lock is tried.
  std::ofstream(target) << "keep me";
  std::filesystem::create_symlink(target, path);
  eng::FolderLock linked(path);
  EXPECT_FALSE(linked.Held());
  EXPECT_FALSE(linked.Busy());
  std::ifstream in(target);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "keep me");
}

}  // namespace
