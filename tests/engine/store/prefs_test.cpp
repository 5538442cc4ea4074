/*
 * Checks a store of integer and float values kept in an XML file, from plain reads and writes to
 * recovery from damage on disk. Save writes a temporary file, keeps the old file as the .bak copy
 * and renames the new one into place; Load reads the main file and turns to the copy when that is
 * damaged. Tests of saved data write through one object and read through a fresh one made by
 * Loaded, so values still in memory cannot hide a loss on disk. ScopedDataFolder gives such a test
 * a folder of its own.
 */
#include "engine/store/prefs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/store/safe_file.hpp"
#include "engine/store/scoped_data_folder.hpp"

namespace {

// Builds a separate store from what is on disk. A store comes back even when the file is missing
// or damaged, so the reads that follow pass a default different from the saved value, which makes
// a loss show.
eng::Prefs Loaded(const std::string& path) {
  eng::Prefs prefs(path);
  prefs.Load();
  return prefs;
}

TEST(Prefs, ValuesSurviveSaveAndLoadBitExact) {
  ScopedDataFolder folder;
  const std::string path = folder.File("prefs.xml");
  const float floats[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          -2.0f,
                          std::numeric_limits<float>::infinity()};
  const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  {
    eng::Prefs prefs(path);
    for (std::size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) prefs.SetInt("i" + std::to_string(i), ints[i]);
    // Quotes, angle brackets and the ampersand have a meaning in XML, so this key only comes back
    // if it is escaped on writing and restored on reading.
    prefs.SetInt("odd \"name\" <&>", 7);
    ASSERT_TRUE(prefs.Save());
  }
  const eng::Prefs back = Loaded(path);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    // The bits are compared because -0.0f == 0.0f is true, and a lost sign would pass as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.GetFloat("f" + std::to_string(i), 99.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << "float " << i;
  }
  for (std::size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(back.GetInt("i" + std::to_string(i), 99), ints[i]);
  EXPECT_EQ(back.GetInt("odd \"name\" <&>", 0), 7);
  // 8 floats, 5 integers and the odd key make 14, so no entry was lost or added.
  EXPECT_EQ(back.All().size(), std::size(floats) + std::size(ints) + 1);
}

TEST(Prefs, ReadsNameTheirDefaultAndKeysHoldOneType) {
  // The path is only a placeholder, as this test neither loads nor saves.
  eng::Prefs prefs("unused");
  prefs.SetInt("level", 4);
  prefs.SetFloat("rate", 0.5f);
  EXPECT_EQ(prefs.GetInt("absent", 1), 1);
  EXPECT_EQ(prefs.GetFloat("absent", -2.0f), -2.0f);
  EXPECT_EQ(prefs.GetFloat("level", -2.0f), -2.0f);  // an integer key does not read as a float
  EXPECT_EQ(prefs.GetInt("rate", -1), -1);
  EXPECT_TRUE(prefs.HasKey("level"));
  EXPECT_FALSE(prefs.HasKey("absent"));

  prefs.SetFloat("level", 2.0f);  // writing the other type replaces the value
  EXPECT_EQ(prefs.GetFloat("level", 0.0f), 2.0f);
  EXPECT_EQ(prefs.GetInt("level", -7), -7);

  prefs.DeleteKey("level");
  // Deleting a key that is absent leaves the other entries alone.
  prefs.DeleteKey("never there");
  EXPECT_FALSE(prefs.HasKey("level"));
  EXPECT_TRUE(prefs.HasKey("rate"));
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.All().empty());
}

TEST(Prefs, ReadsTheAndroidShapeAndSkipsEntriesItCannotRead) {
  const std::string text = ReadFileText(HEXPOP_FIXTURES "/prefs/android_style.xml");
  eng::LogCapture log;
  const auto entries = eng::Prefs::Parse(text);
  ASSERT_TRUE(entries.has_value());
  eng::Prefs prefs("unused");
  // An entry holds either an int or a float; std::get would throw if a third type were added
  // without a branch here.
  for (const auto& [key, value] : *entries) {
    if (const int* number = std::get_if<int>(&value))
      prefs.SetInt(key, *number);
    else
      prefs.SetFloat(key, std::get<float>(value));
  }
  EXPECT_EQ(prefs.GetInt("currentlevel", 0), 12);
  // The default of 5 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs.GetInt("SoundOn", 5), 0);
  EXPECT_EQ(prefs.GetFloat("countTotalLast10LevelsWinRate1", 0.0f), 0.75f);
  EXPECT_EQ(prefs.GetFloat("CurrentScene", 0.0f), 2.0f);
  EXPECT_EQ(prefs.GetInt("duplicate", 0), 2);  // the later entry wins, as on Android
  for (const char* skipped : {"playerName", "notANumber", "trailingJunk", "tooBig", "emptyValue"}) {
    EXPECT_FALSE(prefs.HasKey(skipped)) << skipped;
  }
  // The repeated key counts once and the skipped entries not at all, which leaves the five keys
  // read above.
  EXPECT_EQ(entries->size(), 5u);
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "notANumber"));
}

TEST(Prefs, ParseRefusesDocumentsThatAreNotAWholeMap) {
  const char* documents[] = {
      "",
      "<map>",
      "<map><int name=\"a\" value=\"1\" /></ma",
      "<map><int name=\"a\" value=\"1\"",
      "<set><int name=\"a\" value=\"1\" /></set>",
      "\x01\x02\x03 not xml",
  };
  // No value means that the text is not a complete document with a map as its root. The empty map
  // below is different: it is whole, and simply has no entries.
  for (const char* document : documents) EXPECT_FALSE(eng::Prefs::Parse(document).has_value()) << document;
  EXPECT_TRUE(eng::Prefs::Parse("<map />").has_value());
}

// A save is cut short after each of its stages, as a crash would leave the disk; the next load
// must see the old values until the rename, and the new ones from it on.
TEST(Prefs, ASaveInterruptedAtAnyStageLeavesOldOrNewValues) {
  struct Case {
    eng::SafeWriteStage stopAfter;
    int expected;
  };
  // Before the interrupted save the main file holds 1 and the backup 0. Until the rename 1 must
  // load, so a 0 would mean that the older backup was used. Once the stage Replaced is reached the
  // new file is in place, and 2 loads although the save was stopped.
  const Case cases[] = {{eng::SafeWriteStage::TempWritten, 1},
                        {eng::SafeWriteStage::TempFlushed, 1},
                        {eng::SafeWriteStage::OldKeptAsBackup, 1},
                        {eng::SafeWriteStage::Replaced, 2}};
  for (const Case& c : cases) {
    ScopedDataFolder folder;
    const std::string path = folder.File("prefs.xml");
    eng::Prefs prefs(path);
    prefs.SetInt("currentlevel", 0);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("currentlevel", 1);
    ASSERT_TRUE(prefs.Save());  // a backup now exists too

    // Being static, it can be used by the probe without a capture.
    static eng::SafeWriteStage s_stop;
    s_stop = c.stopAfter;
    // Returning false stops the save at that stage and leaves the files as they are, which is why
    // the result of the save below is not checked.
    eng::SetSafeWriteProbe([](eng::SafeWriteStage stage) { return stage != s_stop; });
    prefs.SetInt("currentlevel", 2);
    prefs.Save();
    // The probe would stay in force for later saves, so it is cleared before the recovery is
    // tested.
    eng::SetSafeWriteProbe(nullptr);

    EXPECT_EQ(Loaded(path).GetInt("currentlevel", -1), c.expected) << static_cast<int>(c.stopAfter);

    // The store recovers fully: the next save goes through and is what loads.
    eng::Prefs next = Loaded(path);
    next.SetInt("currentlevel", 3);
    ASSERT_TRUE(next.Save());
    EXPECT_EQ(Loaded(path).GetInt("currentlevel", -1), 3);
    // A temporary file left by the interrupted save must be gone after the next full one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  }
}

TEST(Prefs, ADamagedFileFallsBackToTheLastGoodCopy) {
  struct Case {
    const char* name;
    std::string (*damage)(const std::string& good);
  };
  const Case cases[] = {
      {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"garbage", [](const std::string&) { return std::string("\xff\xfe garbage \x00\x01", 14); }},
      {"other root",
       [](const std::string&) { return std::string("<set><int name=\"x\" value=\"1\"/></set>"); }},
  };
  for (const Case& c : cases) {
    ScopedDataFolder folder;
    const std::string path = folder.File("prefs.xml");
    eng::Prefs prefs(path);
    prefs.SetInt("currentlevel", 10);
    ASSERT_TRUE(prefs.Save());
    // After the second save the backup holds level 10 and no rate, while the main file holds 11
    // and the rate. Reading 10 without a rate later shows that the values came from the backup
    // alone.
    prefs.SetInt("currentlevel", 11);
    prefs.SetFloat("rate", 0.25f);
    ASSERT_TRUE(prefs.Save());
    WriteFileText(path, c.damage(ReadFileText(path)));

    eng::LogCapture log;
    eng::Prefs recovered = Loaded(path);
    EXPECT_EQ(recovered.GetInt("currentlevel", -1), 10) << c.name;
    EXPECT_FALSE(recovered.HasKey("rate")) << c.name;
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "last good copy")) << c.name;

    // Saving over the damaged file must not push the good copy out of the backup.
    recovered.SetInt("scorelevel1", 500);
    ASSERT_TRUE(recovered.Save());
    EXPECT_EQ(Loaded(path).GetInt("scorelevel1", 0), 500) << c.name;
    // Opens the backup as a store of its own, so its content is checked directly and not through
    // the fallback.
    EXPECT_EQ(Loaded(path + ".bak").GetInt("currentlevel", -1), 10) << c.name;
  }
}

TEST(Prefs, ADamagedFileWithoutACopyStartsEmptyAndSays) {
  ScopedDataFolder folder;
  const std::string path = folder.File("prefs.xml");
  // The text breaks off inside its only entry. Although the 4 can still be made out, the document
  // is not whole, so nothing is taken from it.
  WriteFileText(path, "<map><int name=\"currentlevel\" value=\"4\"");
  eng::LogCapture log;
  eng::Prefs prefs = Loaded(path);
  EXPECT_TRUE(prefs.All().empty());
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "starting with empty preferences"));
}

TEST(Prefs, AFirstRunHasNoFileAndLogsNothing) {
  ScopedDataFolder folder;
  eng::LogCapture log;
  const eng::Prefs prefs = Loaded(folder.File("prefs.xml"));
  EXPECT_TRUE(prefs.All().empty());
  // A missing file is normal on a first run and must not be reported as damage.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Prefs, TheRunStoreFollowsTheDataFolder) {
  {
    ScopedDataFolder first;
    eng::Prefs::Instance().SetInt("currentlevel", 8);
    ASSERT_TRUE(eng::Prefs::Instance().Save());
    EXPECT_EQ(eng::Prefs::Instance().Path(), first.File("prefs.xml"));
    {
      ScopedDataFolder second;
      // The second folder has no store yet, so the default 1 comes back and not the 8 that belongs
      // to the first.
      EXPECT_EQ(eng::Prefs::Instance().GetInt("currentlevel", 1), 1);
      EXPECT_EQ(eng::Prefs::Instance().Path(), second.File("prefs.xml"));
    }
    ::setenv("HEXPOP_DATA_DIR", first.Path().c_str(), 1);
    // Needed after the variable changes and before the reload, so that the 8 is read from the file
    // in the first folder.
    eng::ResetDataFolder();
    EXPECT_EQ(eng::Prefs::ReloadInstance().GetInt("currentlevel", 1), 8);
  }
}

// A file that is whole but lost entries keeps what it still holds, takes the lost keys from the
// last good copy, and does not become the copy itself at the next save.
TEST(Prefs, AFileThatLoadedWithDamageNeverReplacesTheLastGoodCopy) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
  };
  // Each row spoils one entry but keeps the document well formed, so the other entry can still be
  // read from the main file.
  const Case cases[] = {
      {"unreadable value", "name=\"scorelevel3\" value=\"600\"", "name=\"scorelevel3\" value=\"6x0\""},
      {"damaged key", "name=\"scorelevel3\" value=\"600\"", "nme=\"scorelevel3\" value=\"600\""},
      {"damaged type", "<int name=\"scorelevel3\"", "<itn name=\"scorelevel3\""},
  };
  for (const Case& c : cases) {
    ScopedDataFolder folder;
    const std::string path = folder.File("prefs.xml");
    {
      eng::Prefs prefs(path);
      prefs.SetInt("currentlevel", 10);
      prefs.SetInt("scorelevel3", 500);
      ASSERT_TRUE(prefs.Save());
      prefs.SetInt("currentlevel", 11);
      prefs.SetInt("scorelevel3", 600);
      ASSERT_TRUE(prefs.Save());
    }
    std::string text = ReadFileText(path);
    const std::size_t at = text.find(c.from);
    // A row whose text is not found would damage nothing, and replace throws when it is given
    // npos.
    ASSERT_NE(at, std::string::npos) << text;
    WriteFileText(path, text.replace(at, std::strlen(c.from), c.to));

    eng::LogCapture log;
    eng::Prefs loaded = Loaded(path);
    // The main file still gives 11 for this key. Its 600 for the other key is lost, so the 500
    // from the backup fills the gap.
    EXPECT_EQ(loaded.GetInt("currentlevel", -1), 11) << c.name;
    EXPECT_EQ(loaded.GetInt("scorelevel3", -1), 500) << c.name << ": the backup's value";
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "has 1 damaged entry; 1 value restored")) << c.name;

    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(Loaded(path + ".bak").GetInt("currentlevel", -1), 10) << c.name << ": the good copy stays";
    EXPECT_EQ(Loaded(path).GetInt("scorelevel3", -1), 500) << c.name;
    // The file written from the repaired store is good, so the next save keeps it as the copy.
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(Loaded(path + ".bak").GetInt("currentlevel", -1), 11) << c.name;
  }
}

// Something other than a file in place of prefs.xml reads as damage, without blocking on a pipe
// or reading a device for ever.
TEST(Prefs, APipeADeviceOrAHugeFileInPlaceOfTheStoreFallBackToTheCopy) {
  struct Case {
    const char* name;
    // Returns void because ASSERT_EQ leaves its function without a value. A failure there ends
    // only the lambda, not the test.
    void (*plant)(const std::string& path);
  };
  const Case cases[] = {
      {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"link to /dev/zero",
       [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"huge file",
       [](const std::string& path) {
         WriteFileText(path, "<map>");
         // One byte above the limit is enough to have the file refused, and growing it this way
         // avoids building the whole text in memory.
         std::filesystem::resize_file(path, eng::Prefs::kMaxFileBytes + 1);
       }},
  };
  for (const Case& c : cases) {
    ScopedDataFolder folder;
    const std::string path = folder.File("prefs.xml");
    eng::Prefs prefs(path);
    prefs.SetInt("currentlevel", 7);
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(prefs.Save());  // the same values in the backup
    // The name must be free first, since neither a pipe nor a link can be created over an existing
    // file.
    std::filesystem::remove(path);
    c.plant(path);
    eng::LogCapture log;
    EXPECT_EQ(Loaded(path).GetInt("currentlevel", -1), 7) << c.name;
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "using the last good copy")) << c.name;
  }
}

TEST(Prefs, AMillionDamagedEntriesCostAFewLogLines) {
  std::string text = "<map><int name=\"currentlevel\" value=\"4\"/>";
  for (int i = 0; i < 1'000'000; ++i) text += "<int name=\"k\" value=\"?\"/>";
  text += "</map>";
  eng::LogCapture log;
  std::size_t skipped = 0;
  const auto entries = eng::Prefs::Parse(text, &skipped);
  ASSERT_TRUE(entries);
  EXPECT_EQ(skipped, 1'000'000u);
  EXPECT_EQ(entries->size(), 1u);
  // Three warnings are about single entries and the fourth sums up the rest: 1,000,000 - 3 =
  // 999,997.
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "skipping 999997 more entries that cannot be read"));
}

// Links, stale files and folders planted beside the store: a save never writes through a link,
// clears what it safely can, and where a folder with contents blocks the way still saves.
TEST(Prefs, SavesGetPastWhatIsPlantedBesideTheStore) {
  struct Case {
    const char* name;
    const char* planted;  // beside prefs.xml
    bool asLink;          // a link to a file outside; else a folder with a file inside
  };
  const Case cases[] = {{"link as temporary file", "prefs.xml.tmp", true},
                        {"link as backup", "prefs.xml.bak", true},
                        {"folder as temporary file", "prefs.xml.tmp", false},
                        {"folder as backup", "prefs.xml.bak", false}};
  for (const Case& c : cases) {
    ScopedDataFolder folder;
    const std::string path = folder.File("prefs.xml");
    const std::string planted = folder.File(c.planted);
    const std::string outside = folder.File("outside.txt");
    WriteFileText(outside, "untouched");
    eng::Prefs prefs(path);
    prefs.SetInt("currentlevel", 1);
    // This first save has no old file to keep and renames its temporary file away, so both names
    // are free for planting.
    ASSERT_TRUE(prefs.Save());
    if (c.asLink) {
      std::filesystem::create_symlink(outside, planted);
    } else {
      std::filesystem::create_directories(planted);
      WriteFileText(planted + "/inside", "kept");
    }
    // Two rounds are needed: the second save runs on whatever the first left behind. When level 3
    // is written, the file with level 2 becomes the backup, which is the value checked for the
    // link rows.
    for (int level = 2; level <= 3; ++level) {
      prefs.SetInt("currentlevel", level);
      EXPECT_TRUE(prefs.Save()) << c.name;
      EXPECT_TRUE(prefs.SaveProblem().empty()) << c.name;
      EXPECT_EQ(Loaded(path).GetInt("currentlevel", -1), level) << c.name;
    }
    EXPECT_EQ(ReadFileText(outside), "untouched") << c.name;
    if (c.asLink) {
      EXPECT_EQ(Loaded(path + ".bak").GetInt("currentlevel", -1), 2) << c.name;
    } else {
      EXPECT_EQ(ReadFileText(planted + "/inside"), "kept") << c.name;
    }
  }
}

TEST(Prefs, ASaveThatCannotBeDoneSaysWhyForThePlayer) {
  ScopedDataFolder folder;
  const std::string path = folder.File("prefs.xml");
  std::filesystem::create_directories(path);  // an empty folder is simply taken away
  eng::Prefs first(path);
  first.SetInt("currentlevel", 4);
  EXPECT_TRUE(first.Save());
  EXPECT_EQ(Loaded(path).GetInt("currentlevel", -1), 4);
  // The saved file has to go before a folder can be created under the same name.
  std::filesystem::remove(path);

  std::filesystem::create_directories(path + "/inside");
  eng::Prefs prefs(path);
  prefs.SetInt("currentlevel", 5);
  // A folder with contents is not cleared away, so the save fails. The value 5 stays in the
  // object, and the same object can save it once the folder is gone, which also clears the
  // reported problem.
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.SaveProblem(), "a folder is in the way of prefs.xml");
  std::filesystem::remove_all(path);
  EXPECT_TRUE(prefs.Save());
  EXPECT_TRUE(prefs.SaveProblem().empty());
  EXPECT_EQ(Loaded(path).GetInt("currentlevel", -1), 5);
}

}  // namespace
