/*
 * Checks what player state results from a start-up, from a save, and from two copies of the game
 * sharing one folder. On a first run, start-up migrates a legacy save into the store, or takes
 * first-run values when there is none it can read; on a later run it takes only the unlocked level
 * from the store. A test therefore sets up the scoped folder and whatever start-up should find
 * there before it starts the controller. What was saved is then read back through a separate store
 * object.
 */
#include "player/data_controller.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "player/legacy_save.hpp"
#include "player/pref_keys.hpp"

namespace {

using ::testing::HasSubstr;

// What a later run would find on disk.
eng::Prefs OnDisk(const ScopedDataFolder& folder) {
  // A separate store object sees only what reached the file. The shared instance would also show
  // values that are still waiting in memory.
  eng::Prefs prefs(folder.File("prefs.xml"));
  prefs.Load();
  return prefs;
}

// Gives the fixture the name under which start-up looks for a legacy save. Call it before StartUp
// and once per folder, since copy_file fails when the target exists.
void PlaceLegacyFile(const ScopedDataFolder& folder, const std::string& fixture) {
  std::filesystem::copy_file(std::string(HEXPOP_FIXTURES "/legacy/") + fixture,
                             folder.File(kLegacySaveFileName));
}

// Starts the controller as a run after the current one would: the store is read from disk anew.
DataController& StartAgain() {
  // Without the reload the shared store would keep its values in memory, and a change that was not
  // saved would go unnoticed.
  eng::Prefs::ReloadInstance();
  return DataController::StartUp();
}

int CountKeysStartingWith(const eng::Prefs& prefs, std::string_view prefix) {
  int count = 0;
  for (const auto& entry : prefs.All()) count += entry.first.starts_with(prefix) ? 1 : 0;
  return count;
}

TEST(DataController, FirstStartUpWithoutALegacyFileTakesFirstRunValues) {
  ScopedDataFolder folder;
  eng::LogCapture log;
  const DataController& controller = DataController::StartUp();
  const PlayerData& player = controller.Player;
  EXPECT_EQ(player.CurrentLevel, 1);
  EXPECT_EQ(player.TotalLives, 5);
  EXPECT_EQ(player.TotalCoin, 0);
  EXPECT_EQ(player.CharacterID, 0);
  EXPECT_EQ(player.SpecialBullets, std::vector<int>(24, 0));
  EXPECT_EQ(&DataController::Instance(), &controller);

  const eng::Prefs disk = OnDisk(folder);
  // The default of -1 tells a stored 0, which marks the first start-up as done, from a missing
  // key.
  EXPECT_EQ(disk.GetInt(PrefKey::FirstTimePlay, -1), 0);
  EXPECT_EQ(CountKeysStartingWith(disk, "scorelevel"), 0);
  EXPECT_TRUE(log.Contains("-------------->" + folder.Path()));
  EXPECT_TRUE(log.Contains("current level 1"));
  EXPECT_FALSE(log.ContainsAt(eng::LogLevel::Error, ""));
}

TEST(DataController, ALaterStartUpReadsOnlyTheUnlockedLevel) {
  struct Case {
    std::optional<int> storedLevel;
    int expected;
  };
  // A damaged level below 1 would lock every level; the highest number stays as it is.
  for (const Case c : {Case{12, 12}, Case{std::nullopt, 1}, Case{-5, 1}, Case{0, 1},
                       Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
    ScopedDataFolder folder;
    eng::Prefs& prefs = eng::Prefs::Instance();
    prefs.SetInt(PrefKey::FirstTimePlay, 0);
    // Without a stored level the key stays absent, which must read as level 1. The save that
    // follows is needed because StartAgain rereads the file and drops anything unsaved.
    if (c.storedLevel) prefs.SetInt(PrefKey::CurrentLevel, *c.storedLevel);
    ASSERT_TRUE(prefs.Save());
    PlaceLegacyFile(folder, "typical.gd");  // never read once the first start-up is done

    eng::LogCapture log;
    const PlayerData& player = StartAgain().Player;
    EXPECT_EQ(player.CurrentLevel, c.expected);
    EXPECT_EQ(player.TotalCoin, 0);
    // Zero, not the five lives of a first run: this path leaves every field but the level at its
    // initial value.
    EXPECT_EQ(player.TotalLives, 0);
    EXPECT_EQ(player.SpecialBullets, std::vector<int>(24, 0));
    EXPECT_TRUE(log.Contains("current level " + std::to_string(c.expected)));
    EXPECT_FALSE(log.Contains("load data player local done"));
    // A migration would have written this slot, so its absence shows that the legacy file was
    // ignored.
    EXPECT_FALSE(OnDisk(folder).HasKey(PrefKey::ScoreLevel(0)));
  }
}

TEST(DataController, SaveLocalSavesTheStore) {
  ScopedDataFolder folder;
  DataController& controller = DataController::StartUp();
  eng::Prefs::Instance().SetInt(PrefKey::IsDoneRating, 2);  // a write that waits for the next save
  controller.Save();
  EXPECT_EQ(OnDisk(folder).GetInt(PrefKey::IsDoneRating, -1), 2);
}

// The start-up the program runs, on a data folder that holds only a legacy save file.
TEST(DataController, FirstStartUpMigratesEachLegacyFixture) {
  struct Case {
    const char* file;
    int currentLevel;
    int totalCoin;
    int totalLives;
    int characterId;
    std::vector<std::pair<int, int>> scores;   // slot, stored "scorelevel" + slot
    std::vector<std::pair<int, int>> ratings;  // slot, stored "ratelevel" + slot
  };
  // Slots count from 0, so level 57 is slot 56. In the first case slot 55 holds the last score and
  // slot 56, the unlocked level, still holds 0. A legacy level of zero comes out as level 1.
  const Case cases[] = {
      {"typical.gd",
       57,
       120,
       4,
       2,
       {{0, 1000}, {55, 3035}, {56, 0}, {299, 0}},
       {{0, 1}, {1, 2}, {55, 2}, {56, 0}}},
      {"level-zero-no-bullets.gd", 1, 0, 0, 0, {{0, 0}, {299, 0}}, {{0, 0}, {299, 0}}},
      {"old-no-special-bullets.gd",
       21,
       7,
       5,
       0,
       {{0, 2000}, {19, 2019}, {20, 0}},
       {{0, 3}, {19, 3}, {20, 0}}},
  };
  for (const Case& c : cases) {
    ScopedDataFolder folder;
    PlaceLegacyFile(folder, c.file);
    eng::LogCapture log;
    const PlayerData& player = DataController::StartUp().Player;

    EXPECT_EQ(player.CurrentLevel, c.currentLevel) << c.file;
    EXPECT_EQ(player.TotalCoin, c.totalCoin) << c.file;
    EXPECT_EQ(player.TotalLives, c.totalLives) << c.file;
    EXPECT_EQ(player.CharacterID, c.characterId) << c.file;
    EXPECT_EQ(player.SpecialBullets, std::vector<int>(24, 0)) << c.file;
    EXPECT_EQ(player.BestScores.size(), 300u) << c.file;
    EXPECT_TRUE(log.Contains("load data player local done")) << c.file;
    EXPECT_TRUE(log.Contains("current level " + std::to_string(c.currentLevel))) << c.file;

    const eng::Prefs disk = OnDisk(folder);
    EXPECT_EQ(disk.GetInt(PrefKey::FirstTimePlay, -1), 0) << c.file;
    // Slots 0 to 299 are all written, even those with a score of 0, so slot 300 is the first that
    // must be absent.
    EXPECT_EQ(CountKeysStartingWith(disk, "scorelevel"), 300) << c.file;
    EXPECT_EQ(CountKeysStartingWith(disk, "ratelevel"), 300) << c.file;
    EXPECT_FALSE(disk.HasKey(PrefKey::ScoreLevel(300))) << c.file;
    // No case expects -9, so a missing slot cannot pass for a stored 0.
    for (const auto& [slot, score] : c.scores)
      EXPECT_EQ(disk.GetInt(PrefKey::ScoreLevel(slot), -9), score) << c.file;
    for (const auto& [slot, rating] : c.ratings)
      EXPECT_EQ(disk.GetInt(PrefKey::RateLevel(slot), -9), rating) << c.file;

    // The next run keeps the migrated level and does not migrate again over newer results.
    eng::Prefs::Instance().SetInt(PrefKey::ScoreLevel(0), 9999);
    ASSERT_TRUE(eng::Prefs::Instance().Save());
    // A fresh capture is needed because the first one already holds the migration message.
    eng::LogCapture secondLog;
    EXPECT_EQ(StartAgain().Player.CurrentLevel, c.currentLevel) << c.file;
    // A second migration would put the legacy score back, for example 1000 over 9999 with
    // typical.gd.
    EXPECT_EQ(OnDisk(folder).GetInt(PrefKey::ScoreLevel(0), 0), 9999) << c.file;
    EXPECT_FALSE(secondLog.Contains("load data player local done")) << c.file;
  }
}

TEST(DataController, AnUnreadableLegacyFileGivesFirstRunValuesAndAnErrorInTheLog) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*place)(const ScopedDataFolder& folder);
  };
  const Case cases[] = {
      {"another class", [](const ScopedDataFolder& f) { PlaceLegacyFile(f, "dictionary.gd"); }},
      {"truncated",
       [](const ScopedDataFolder& f) {
         // Keeps the first 700 characters, so the file begins like a real save and then breaks
         // off.
         const std::string whole = ReadFileText(HEXPOP_FIXTURES "/legacy/typical.gd");
         WriteFileText(f.File(kLegacySaveFileName), whole.substr(0, 700));
       }},
      {"plain text", [](const ScopedDataFolder& f) { WriteFileText(f.File(kLegacySaveFileName), "hello"); }},
      {"a folder",
       [](const ScopedDataFolder& f) { std::filesystem::create_directory(f.File(kLegacySaveFileName)); }},
  };
  for (const Case& c : cases) {
    ScopedDataFolder folder;
    c.place(folder);
    // Opened once the scoped folder exists, so the log lands inside it, and before start-up, so
    // the error line is written to the file that is read back below.
    eng::Log::OpenFile(eng::DataPath("hexpop.log"));
    const PlayerData& player = DataController::StartUp().Player;
    eng::Log::OpenFile("");

    EXPECT_EQ(player.CurrentLevel, 1) << c.name;
    EXPECT_EQ(player.TotalLives, 5) << c.name;
    EXPECT_EQ(player.TotalCoin, 0) << c.name;
    EXPECT_EQ(player.SpecialBullets, std::vector<int>(24, 0)) << c.name;
    const eng::Prefs disk = OnDisk(folder);
    // The first start-up counts as done even though the file could not be read, so the next run
    // will not try it again.
    EXPECT_EQ(disk.GetInt(PrefKey::FirstTimePlay, -1), 0) << c.name;
    EXPECT_EQ(CountKeysStartingWith(disk, "scorelevel"), 0) << c.name;
    EXPECT_THAT(ReadFileText(folder.File("hexpop.log")), HasSubstr("error: cannot read the legacy save file"))
        << c.name;
  }
}

TEST(DataController, SetUpPlayerDataNamesEveryKey) {
  DataController controller;
  controller.SetUpPlayerData();
  const std::map<std::string, std::string> expected = {
      {"BestScore", "0"}, {"CurrentLevel", "0"}, {"LevelRating", "0"},  {"Coin", "0"},
      {"Life", "0"},      {"CharacterID", "0"},  {"GuidePowerup", "0"}, {"CharacterUnlocked", "0"}};
  // Comparing the whole map also catches a key too many, not just a missing or misnamed one.
  EXPECT_EQ(controller.Data, expected);
}

}  // namespace

namespace {

// Two copies of the game on one data folder: the stale one loaded before the other won a level.
TEST(DataController, AStaleCopysSaveNeverLowersAnotherCopysProgress) {
  ScopedDataFolder folder;
  DataController& stale = DataController::StartUp();
  // This is the shared instance that the stale controller saves. Its changes stay in memory until
  // SaveLocal, after the other copy has written the file.
  eng::Prefs& staleStore = eng::Prefs::Instance();
  staleStore.SetInt(PrefKey::ScoreLevel(7), 900);  // its own best, on a level the other never played
  staleStore.SetInt(PrefKey::CountOpenGames, 3);

  // Plays the other copy: an independent store on the same file, whose save the stale store has
  // not seen.
  eng::Prefs winner(folder.File("prefs.xml"));
  winner.Load();
  winner.SetInt(PrefKey::CurrentLevel, 6);
  winner.SetInt(PrefKey::ScoreLevel(5), 3000);
  winner.SetInt(PrefKey::RateLevel(5), 2);
  winner.SetInt(PrefKey::ScoreLevel(7), 400);
  winner.SetInt(PrefKey::CountOpenGames, 10);
  ASSERT_TRUE(winner.Save());

  // The stale copy knows only a loss on level 5, then quits with the sound off.
  staleStore.SetInt(PrefKey::CurrentLevel, 5);
  staleStore.SetInt(PrefKey::ScoreLevel(5), 1200);
  staleStore.SetInt(PrefKey::RateLevel(5), 0);
  staleStore.SetInt(PrefKey::SoundOn, 0);
  // Saving has to merge with the file. For progress the higher value wins: level 6 over 5, score
  // 3000 over 1200 and, on slot 7, the stale copy's 900 over 400. Other keys take the saver's
  // value, so 3 replaces 10 for the open count.
  stale.SaveLocal();

  const eng::Prefs disk = OnDisk(folder);
  const struct {
    std::string key;
    int expected;
    const char* why;
  } cases[] = {
      {std::string(PrefKey::CurrentLevel), 6, "the unlocked level stays"},
      {PrefKey::ScoreLevel(5), 3000, "the best score stays"},
      {PrefKey::RateLevel(5), 2, "the stars stay"},
      {PrefKey::ScoreLevel(7), 900, "the stale copy's own higher best is saved"},
      {std::string(PrefKey::SoundOn), 0, "settings are the last writer's"},
      {std::string(PrefKey::CountOpenGames), 3, "only progress is merged"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(disk.GetInt(c.key, -100), c.expected) << c.key << ": " << c.why;
    // The merged values must also return to memory, or the running copy would go on with its lower
    // ones.
    EXPECT_EQ(staleStore.GetInt(c.key, -100), c.expected) << c.key << ": the stale copy sees it too";
  }

  // The merge survives the run's store being reloaded (tests and the simulator switch folders).
  eng::Prefs::ReloadInstance();
  // Saved through the store itself, with no new StartUp after the reload, so the merge has to
  // apply to the new instance too: 2 must not replace 6.
  eng::Prefs::Instance().SetInt(PrefKey::CurrentLevel, 2);
  ASSERT_TRUE(eng::Prefs::Instance().Save());
  EXPECT_EQ(OnDisk(folder).GetInt(PrefKey::CurrentLevel, -100), 6);
}

TEST(DataController, ADamagedFileOnDiskIsNoReasonToLoseTheSave) {
  ScopedDataFolder folder;
  DataController& controller = DataController::StartUp();
  eng::Prefs::Instance().SetInt(PrefKey::CurrentLevel, 4);
  // Written after start-up, so the damage is first met while saving. Had the torn text been
  // merged, its 9 would have beaten the 4 in memory.
  WriteFileText(folder.File("prefs.xml"), "<map><int name=\"currentlevel\" value=\"9\"");  // torn
  controller.SaveLocal();
  EXPECT_EQ(OnDisk(folder).GetInt(PrefKey::CurrentLevel, -100), 4);
}

}  // namespace
