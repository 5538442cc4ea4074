// Linked into every test program: tests run with no display and no sound card, read the
// repository's assets, and write only in a scratch data folder of their own, whether started by
// CTest or by hand. A value already in the environment wins, except for the player's own folder:
// the platform's per-user folder is pointed at an empty guard folder for the run, and the run
// fails if a test wrote anything there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("HEXPOP_ASSETS", HEXPOP_ASSETS, 0);
  return true;
}();

std::string MakeFolder(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / name).string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// Made when the tests start, not when the program loads, so listing the tests leaves nothing behind.
class ScratchDataFolders : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* given = std::getenv("HEXPOP_DATA_DIR");
    if (!given || !*given) {
      m_scratch = MakeFolder("hexpop-tests-XXXXXX");
      ASSERT_FALSE(m_scratch.empty()) << "cannot make a scratch data folder";
      setenv("HEXPOP_DATA_DIR", m_scratch.c_str(), 1);
    }
    // SDL's per-user folder lives below XDG_DATA_HOME: a test that loses HEXPOP_DATA_DIR writes here.
    m_guard = MakeFolder("hexpop-player-guard-XXXXXX");
    ASSERT_FALSE(m_guard.empty()) << "cannot make the guard folder";
    setenv("XDG_DATA_HOME", m_guard.c_str(), 1);
  }
  void TearDown() override {
    std::vector<std::string> written;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(m_guard, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (!it->is_directory(ec)) written.push_back(it->path().string());
    EXPECT_TRUE(written.empty()) << "a test wrote under the player's own data folder, e.g. "
                                 << written.front() << ": point HEXPOP_DATA_DIR at a scratch folder";
    std::filesystem::remove_all(m_guard, ec);
    if (!m_scratch.empty()) std::filesystem::remove_all(m_scratch, ec);
  }

 private:
  std::string m_scratch;
  std::string m_guard;
};

[[maybe_unused]] ::testing::Environment* const kScratch =
    ::testing::AddGlobalTestEnvironment(new ScratchDataFolders);
}  // namespace
