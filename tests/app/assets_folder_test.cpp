/*
 * Checks which folder FindAssetsFolder picks and what MissingAssetsMessage says when it picks
 * none. The environment value and the program's folder go in as plain arguments, so a test sets up
 * a case by building folders in its own scratch tree and leaves the process environment alone. The
 * search result carries the folder found, if there is one, and the list of places looked at, which
 * the message is then built from.
 */
#include "app/assets_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A scratch tree laid out like a build folder and an installed prefix.
class AssetsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and root
    // may take the path only after the call.
    std::string pattern = (fs::temp_directory_path() / "hexpop-assets-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    root = pattern;
  }
  void TearDown() override {
    // With an error code, a removal that fails does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // The Levels subfolder is what makes a folder count as the assets. The returned path has no
  // trailing slash, because the tests compare it as exact text.
  std::string Assets(const std::string& relative) {
    fs::create_directories(root + "/" + relative + "/Levels");
    return root + "/" + relative;
  }
  std::string root;
};

TEST_F(AssetsFolderTest, BesideTheExecutableComesBeforeTheInstalledLayout) {
  const std::string beside = Assets("prefix/bin/assets");
  Assets("prefix/share/hexpop/assets");
  // Both layouts exist here, so a single place looked at shows that the search ends at its first
  // hit.
  const AssetsSearch search = FindAssetsFolder(nullptr, root + "/prefix/bin/");
  ASSERT_TRUE(search.folder);
  EXPECT_EQ(*search.folder, beside);
  EXPECT_EQ(search.looked.size(), 1u);
}

TEST_F(AssetsFolderTest, AnInstalledBinaryFindsTheShareFolderOfItsPrefix) {
  const std::string shared = Assets("prefix/share/hexpop/assets");
  const AssetsSearch search = FindAssetsFolder("", root + "/prefix/bin/");
  ASSERT_TRUE(search.folder);
  EXPECT_EQ(*search.folder, shared) << "written without the bin/.. detour";
}

TEST_F(AssetsFolderTest, TheEnvironmentIsTheOnlyPlaceWhenSet) {
  const std::string custom = Assets("custom");
  Assets("prefix/bin/assets");
  const AssetsSearch found = FindAssetsFolder(custom.c_str(), root + "/prefix/bin/");
  ASSERT_TRUE(found.folder);
  EXPECT_EQ(*found.folder, custom);

  const std::string wrong = root + "/prefix";  // a folder, but not the assets one
  const AssetsSearch refused = FindAssetsFolder(wrong.c_str(), root + "/prefix/bin/");
  EXPECT_FALSE(refused.folder) << "no fallback behind an explicit HEXPOP_ASSETS";
  EXPECT_NE(MissingAssetsMessage(refused).find("HEXPOP_ASSETS is " + wrong), std::string::npos);
}

TEST_F(AssetsFolderTest, NothingFoundNamesEveryPlaceTried) {
  fs::create_directories(root + "/lone/bin/assets");  // no Levels inside: not the assets
  const AssetsSearch search = FindAssetsFolder(nullptr, root + "/lone/bin/");
  EXPECT_FALSE(search.folder);
  const std::string message = MissingAssetsMessage(search);
  EXPECT_NE(message.find(root + "/lone/bin/assets"), std::string::npos) << message;
  EXPECT_NE(message.find(root + "/lone/share/hexpop/assets"), std::string::npos) << message;
  EXPECT_NE(MissingAssetsMessage(FindAssetsFolder(nullptr, "")).find("HEXPOP_ASSETS"), std::string::npos)
      << "with the program's folder unknown, say how to point at the assets";
}

}  // namespace
