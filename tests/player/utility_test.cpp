/*
 * Checks the static helpers of Utility: the angle between two points, random enum draws, saving a
 * file and counting files. The draw tests seed the shared random generator first, so their results
 * repeat from run to run. The file tests work in a ScopedDataFolder, and calls that must be
 * refused or corrected run under a LogCapture, so that both the result and the logged message are
 * checked.
 */
#include "player/utility.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/scoped_data_folder.hpp"

namespace {

TEST(Utility, GetAngleBetweenPosFollowsTheBoardConvention) {
  struct Case {
    eng::Vec2 to;
    float degrees;
  };
  // Zero degrees points along +y and angles grow towards -x, so (-1, 0) gives 90 and (1, 0) gives
  // -90. Straight down must be 180, not -180, and (-2, 2) matches (-1, 1) because length plays no
  // part.
  const Case cases[] = {{{0, 1}, 0.0f},   {{1, -1}, -135.0f}, {{-1, -1}, 135.0f},
                        {{-1, 1}, 45.0f}, {{1, 1}, -45.0f},   {{0, -1}, 180.0f},
                        {{-2, 2}, 45.0f}, {{1, 0}, -90.0f},   {{-1, 0}, 90.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Utility::GetAngleBetweenPos({0, 0}, c.to), c.degrees, 1e-4f) << c.to.x << "," << c.to.y;
    // Only the difference of the two points matters.
    EXPECT_NEAR(Utility::GetAngleBetweenPos({3, -5}, eng::Vec2{3, -5} + c.to), c.degrees, 1e-3f);
  }
}

template <class T>
std::set<T> Draws(int from, int to, std::optional<std::span<const T>> except = std::nullopt) {
  std::set<T> seen;
  // With a dozen values at most to hit, 3000 draws make missing an allowed one practically
  // impossible, so the set can be compared with the full range.
  for (int i = 0; i < 3000; ++i) seen.insert(Utility::GetRandomEnum<T>(from, to, except));
  return seen;
}

TEST(Utility, GetRandomEnumDrawsEveryAllowedValueAndNothingElse) {
  eng::Random::Shared().Seed(7);
  using C = BubbleColorExcludeYellow;
  // Starting at 1 leaves out the value 0, and an end of -1 stands for the end of the enum.
  EXPECT_EQ(Draws<C>(1, -1), (std::set<C>{C::Red, C::Blue, C::Green, C::Cyan, C::Orange, C::Purple}));

  const std::set<BubbleColor> colours = Draws<BubbleColor>(1, -1);
  EXPECT_EQ(colours.size(), 7u);
  EXPECT_FALSE(colours.count(BubbleColor::None));

  // Hanging-only kinds that are not in the list.
  const std::vector<BubbleType> except = {BubbleType::Target, BubbleType::Ice, BubbleType::Fire};
  const std::set<BubbleType> kinds = Draws<BubbleType>(0, 12, std::span<const BubbleType>(except));
  // The end is exclusive: 0 to 11 are twelve kinds, less the three in the list.
  EXPECT_EQ(kinds.size(), 9u);
  for (const BubbleType kind : kinds) {
    EXPECT_LT(static_cast<int>(kind), static_cast<int>(BubbleType::BulletStart));
    EXPECT_EQ(std::count(except.begin(), except.end(), kind), 0);
  }
}

TEST(Utility, GetRandomEnumWithAListDiscardsItsFirstDraw) {
  const std::vector<BubbleType> except = {BubbleType::Brick};
  eng::Random::Shared().Seed(99);
  std::vector<BubbleType> drawn;
  for (int i = 0; i < 50; ++i)
    drawn.push_back(Utility::GetRandomEnum<BubbleType>(0, 12, std::span<const BubbleType>(except)));

  // A second generator with the same seed repeats the shared one's numbers. One draw too many or
  // too few in any call would shift all later ones, so the fifty results also pin how many numbers
  // each call uses.
  eng::Random replay(99);
  for (const BubbleType kind : drawn) {
    replay.Range(0, 12);  // the discarded draw
    int index = replay.Range(0, 12);
    while (index == static_cast<int>(BubbleType::Brick)) index = replay.Range(0, 12);
    EXPECT_EQ(static_cast<int>(kind), index);
  }
}

TEST(Utility, GetRandomEnumSurvivesCallsThatCannotBeMet) {
  eng::Random::Shared().Seed(3);
  {
    eng::LogCapture log;
    // The end of 30 lies beyond the enum and is pulled back, while the start of 5 still holds.
    for (const BubbleColor colour : Draws<BubbleColor>(5, 30)) EXPECT_GE(static_cast<int>(colour), 5);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "clamped"));
  }
  {
    eng::LogCapture log;
    const std::vector<BubbleColor> all = {BubbleColor::Red, BubbleColor::Blue};
    // The range 1 to 3 covers only Red and Blue, and both are excluded. Redrawing until a value
    // fits would never end, so one from the range is expected anyway, along with an error.
    const BubbleColor colour = Utility::GetRandomEnum<BubbleColor>(1, 3, std::span<const BubbleColor>(all));
    EXPECT_TRUE(colour == BubbleColor::Red || colour == BubbleColor::Blue);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "every value in range is excluded"));
  }
}

TEST(Utility, SaveFileToLocalWritesOnlyInsideTheDataFolder) {
  ScopedDataFolder folder;
  // The zero byte in the middle shows that the data is written by length, not as a C string.
  const std::vector<std::uint8_t> bytes = {'a', 0, 'b'};
  ASSERT_TRUE(Utility::SaveFileToLocal(bytes, "export.bin"));
  EXPECT_EQ(ReadFileText(folder.File("export.bin")), std::string("a\0b", 3));
  // Saving shorter data over the old file must leave nothing of it behind.
  ASSERT_TRUE(Utility::SaveFileToLocal(std::vector<std::uint8_t>{'c'}, "export.bin"));
  EXPECT_EQ(ReadFileText(folder.File("export.bin")), "c");

  // An empty name, a parent folder, a subfolder and an absolute path: each is refused, and with a
  // new log capture per name an earlier message cannot satisfy a later check.
  for (const char* name : {"", "..", "../escape.bin", "sub/file.bin", "/tmp/escape.bin"}) {
    eng::LogCapture log;
    EXPECT_FALSE(Utility::SaveFileToLocal(bytes, name)) << name;
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "refusing")) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()).parent_path() / "escape.bin"));
}

TEST(Utility, DirCountCountsFilesWhoseExtensionContainsTheText) {
  ScopedDataFolder folder;
  // Only the last extension counts: "xml" has none and "prefs.xml.bak" has ".bak", while ".xmlx"
  // contains the text. That leaves three matches; the folder and the file inside it are not
  // counted.
  for (const char* name : {"Level1.xml", "Level2.xml", "Pattern1.xmlx", "notes.txt", "xml", "prefs.xml.bak"})
    WriteFileText(folder.File(name), "x");
  std::filesystem::create_directories(folder.File("folder.xml"));
  WriteFileText(folder.File("folder.xml/inner.xml"), "x");

  EXPECT_EQ(Utility::DirCount(folder.Path(), "xml"), 3);
  EXPECT_EQ(Utility::DirCount(folder.Path(), ".xml"), 3);
  EXPECT_EQ(Utility::DirCount(folder.Path(), ".txt"), 1);
  EXPECT_EQ(Utility::DirCount(folder.Path(), ".png"), 0);
  eng::LogCapture log;
  EXPECT_EQ(Utility::DirCount(folder.File("missing"), ".xml"), 0);
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "cannot list"));
}

}  // namespace
