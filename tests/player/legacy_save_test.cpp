/*
 * Checks the reader of the old serialized save against recorded fixtures and against copies of
 * them broken on purpose. Most tests load a fixture into a byte vector and pass it, whole or
 * altered, to ReadLegacyPlayerData; the last tests also go through ReadLegacyPlayerFile for what
 * depends on the file itself. A result carries a player or an error text, and the tests look at
 * both. Edits find their place by searching for a known byte pattern and, truncation aside,
 * overwrite bytes without changing the size, so offsets found once stay valid.
 */
#include "player/legacy_save.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(HEXPOP_FIXTURES "/legacy/") + name, std::ios::binary);
  // Stream-buffer iterators copy raw bytes, whitespace included. A fixture that cannot be opened
  // comes back as an empty vector.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

LegacyReadResult Read(const Bytes& bytes) { return ReadLegacyPlayerData(bytes); }

// Offset of the first occurrence of `pattern` in `bytes` (the test fails when it is absent).
std::size_t Find(const Bytes& bytes, const Bytes& pattern) {
  const auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  EXPECT_NE(it, bytes.end());
  return static_cast<std::size_t>(it - bytes.begin());
}

// Writes the lowest byte first, as the stream stores its integers: 300 becomes 2c 01 00 00. The
// four bytes at `at` must already exist.
void PutInt(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(LegacySave, ReadsTheTypicalRecordByMemberName) {
  const LegacyReadResult result = Read(Fixture("typical.gd"));
  ASSERT_TRUE(result.player) << result.error;
  const PlayerData& player = *result.player;
  ASSERT_EQ(player.BestScores.size(), 300u);
  ASSERT_EQ(player.LevelRatings.size(), 300u);
  for (int i = 0; i < 300; ++i) {
    // The first 56 slots are filled: slot 55 holds 1000 + 37 * 55 = 3035 points and 1 + 55 % 3 = 2
    // stars. CurrentLevel 57 then belongs to slot 56, the first empty one.
    EXPECT_EQ(player.BestScores[i], i < 56 ? 1000 + 37 * i : 0) << i;
    EXPECT_EQ(player.LevelRatings[i], i < 56 ? 1 + i % 3 : 0) << i;
  }
  EXPECT_EQ(player.CurrentLevel, 57);
  EXPECT_EQ(player.TotalCoin, 120);
  EXPECT_EQ(player.TotalLives, 4);
  EXPECT_EQ(player.CharacterID, 2);
  EXPECT_EQ(player.TotalGuideLinePowerups, 3);
  ASSERT_EQ(player.SpecialBullets.size(), 24u);
  // Slots 14 to 23 hold 1 to 10, each value different, so a read shifted by one slot would show.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(player.SpecialBullets[i], i >= 14 ? i - 13 : 0) << i;
}

TEST(LegacySave, ReadsOlderShapesOfTheRecord) {
  const LegacyReadResult zero = Read(Fixture("level-zero-no-bullets.gd"));
  ASSERT_TRUE(zero.player) << zero.error;
  EXPECT_EQ(zero.player->CurrentLevel, 0);
  EXPECT_TRUE(zero.player->SpecialBullets.empty());  // stored as null
  EXPECT_EQ(zero.player->BestScores, std::vector<int>(300, 0));

  const LegacyReadResult old = Read(Fixture("old-no-special-bullets.gd"));
  ASSERT_TRUE(old.player) << old.error;
  EXPECT_EQ(old.player->CurrentLevel, 21);
  EXPECT_EQ(old.player->TotalCoin, 7);
  EXPECT_EQ(old.player->TotalLives, 5);
  EXPECT_TRUE(old.player->SpecialBullets.empty());  // the class had no such member
  ASSERT_EQ(old.player->BestScores.size(), 300u);
  // Slot 19 belongs to level 20, the one before CurrentLevel, so it has a score while slot 20 is
  // still zero.
  EXPECT_EQ(old.player->BestScores[19], 2019);
  EXPECT_EQ(old.player->BestScores[20], 0);
  EXPECT_EQ(old.player->LevelRatings[0], 3);
}

TEST(LegacySave, AnotherClassIsNotAPlayerRecord) {
  const LegacyReadResult dictionary = Read(Fixture("dictionary.gd"));
  EXPECT_FALSE(dictionary.player);
  EXPECT_THAT(dictionary.error, HasSubstr("Dictionary"));
  EXPECT_THAT(dictionary.error, HasSubstr("not a PlayerData record"));

  Bytes renamed = Fixture("typical.gd");
  // Offset 9 is the last letter of the name. Replacing it keeps the name ten bytes long, so its
  // length prefix still fits and only the class check can object.
  renamed[Find(renamed, {'P', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a'}) + 9] = 'b';
  EXPECT_THAT(Read(renamed).error, HasSubstr("PlayerDatb, not a PlayerData record"));
}

TEST(LegacySave, EveryTruncationIsUnreadable) {
  const Bytes whole = Fixture("typical.gd");
  // Runs from the empty file to one that lacks just its last byte, so a reader that stops checking
  // before the end of the stream is caught too.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const LegacyReadResult result = Read(Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
    ASSERT_FALSE(result.player) << length;
    ASSERT_FALSE(result.error.empty()) << length;
  }
}

TEST(LegacySave, DamagedFieldsAreUnreadableNotTrusted) {
  const Bytes typical = Fixture("typical.gd");
  // The BestScores array record: type 15, id 3, length 300, int32.
  const std::size_t scores = Find(typical, {0x0f, 0x03, 0x00, 0x00, 0x00, 0x2c, 0x01, 0x00, 0x00, 0x08});
  // The member type list: three arrays and five integers, then their primitive types.
  const std::size_t types = Find(typical, {0x07, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x07, 0x08});
  const std::size_t className = Find(typical, {0x0a, 'P', 'l', 'a', 'y', 'e', 'r'});

  struct Case {
    const char* name;
    // Every damage function gets all three offsets and uses the one it needs. The lambdas capture
    // nothing, which lets them convert to this plain function pointer.
    void (*damage)(Bytes& bytes, std::size_t scores, std::size_t types, std::size_t className);
    const char* error;
  };
  // Offsets inside the patterns: from `scores`, the id is at +1, the length at +5 and the element
  // type at +9. From `types`, eight one-byte member kinds come first, then the primitive types, so
  // +8 describes the first array and +9 CurrentLevel. From `className`, the length byte and ten
  // letters put the member count at +11.
  const Case cases[] = {
      {"array length beyond the file",
       [](Bytes& b, std::size_t s, std::size_t, std::size_t) { PutInt(b, s + 5, 0x7fffffff); },
       "exceeds the file"},
      {"negative array length",
       [](Bytes& b, std::size_t s, std::size_t, std::size_t) { PutInt(b, s + 5, 0xffffffff); }, "negative"},
      {"unknown record type", [](Bytes& b, std::size_t s, std::size_t, std::size_t) { b[s] = 0x63; },
       "unknown record type 99"},
      {"unknown primitive type", [](Bytes& b, std::size_t s, std::size_t, std::size_t) { b[s + 9] = 0x04; },
       "unknown primitive type 4"},
      {"member count beyond the file",
       [](Bytes& b, std::size_t, std::size_t, std::size_t c) { PutInt(b, c + 11, 0x10000000); },
       "member count exceeds"},
      {"string length beyond the file",
       [](Bytes& b, std::size_t, std::size_t, std::size_t c) {
         // String lengths are stored seven bits per byte, with the high bit meaning that more
         // follow. Four times 0xff gives 28 set bits and 0x07 adds three above them: 0x7fffffff,
         // far more than the file holds.
         b[c] = 0xff;
         b[c + 1] = 0xff;
         b[c + 2] = 0xff;
         b[c + 3] = 0xff;
         b[c + 4] = 0x07;
       },
       "ends too early"},
      {"string length of six bytes",
       [](Bytes& b, std::size_t, std::size_t, std::size_t c) {
         // Each 0x80 announces another byte, so the length has still not ended after the fifth,
         // the most a 32-bit value can take.
         std::fill(b.begin() + c, b.begin() + c + 6, 0x80);
       },
       "five bytes"},
      {"a score array of floats", [](Bytes& b, std::size_t s, std::size_t, std::size_t) { b[s + 9] = 0x0b; },
       "BestScores is not an array of 32-bit integers"},
      {"CurrentLevel held as a float",
       [](Bytes& b, std::size_t, std::size_t t, std::size_t) { b[t + 9] = 0x0b; },
       "CurrentLevel is not a 32-bit integer"},
      {"a reference to nothing", [](Bytes& b, std::size_t s, std::size_t, std::size_t) { b[s + 1] = 0x33; },
       "BestScores refers to an object the file does not hold"},
      {"an object id twice", [](Bytes& b, std::size_t s, std::size_t, std::size_t) { b[s + 1] = 0x01; },
       "appears twice"},
      {"not a stream", [](Bytes& b, std::size_t, std::size_t, std::size_t) { b[0] = 0x11; },
       "not a serialized object stream"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the damage from adding up, so the error belongs to this
    // case alone.
    Bytes bytes = typical;
    c.damage(bytes, scores, types, className);
    const LegacyReadResult result = Read(bytes);
    EXPECT_FALSE(result.player) << c.name;
    EXPECT_THAT(result.error, HasSubstr(c.error)) << c.name;
  }
}

TEST(LegacySave, GarbageAndOversizedFilesAreUnreadable) {
  Bytes garbage(4096);
  // The fixed seed makes the noise the same on every run, so a failure can be repeated. The
  // unsigned arithmetic wraps by definition, and the top byte is taken because the low bits of
  // such a generator repeat quickly.
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : garbage)
    byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  EXPECT_FALSE(Read(garbage).player);
  EXPECT_FALSE(Read({}).player);

  const std::string big = ::testing::TempDir() + "/big.gd";
  // One byte over the limit is the smallest size to be refused. The unnamed stream is closed at
  // the end of this statement, so the whole file is on disk before it is read.
  std::ofstream(big, std::ios::binary) << std::string(kLegacySaveMaxBytes + 1, '\0');
  EXPECT_THAT(ReadLegacyPlayerFile(big).error, HasSubstr("too large"));
  EXPECT_THAT(ReadLegacyPlayerFile(big + ".missing").error, HasSubstr("cannot open"));
}

// A pipe or a device in place of the save is refused at once, never read until memory runs out.
TEST(LegacySave, OnlyARegularFileIsRead) {
  // mkdtemp writes the final name over the X characters, so this string has to be modifiable and
  // `pipe` can be built only afterwards.
  std::string folder = ::testing::TempDir() + "/hexpop-legacy-XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string pipe = folder + "/qx2.gd";
  // Nothing ever opens the pipe for writing, so an ordinary blocking open for reading would hang
  // the test here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_THAT(ReadLegacyPlayerFile(pipe).error, HasSubstr("is a pipe"));
  EXPECT_THAT(ReadLegacyPlayerFile("/dev/zero").error, HasSubstr("is a device"));
  // The pipe has to go first, since rmdir removes only an empty folder.
  std::remove(pipe.c_str());
  ::rmdir(folder.c_str());
}

// Values no earlier version could have saved are bounded: no negative score, ratings of 0 to 3
// stars, no more slots than levels.
TEST(LegacySave, SlotValuesAreBoundedAsEarlierVersionsWroteThem) {
  Bytes bytes = Fixture("typical.gd");
  // The two per-level arrays: type 15, an id, length 300, int32; values follow.
  const Bytes header = {0x2c, 0x01, 0x00, 0x00, 0x08};
  // The header leaves out the record type and the id because the ids of the two arrays differ.
  // Adding its size moves from the match to the first stored value.
  const std::size_t scores = Find(bytes, header) + header.size();
  // Starting after the first header makes the search find the second array instead of the same one
  // again.
  const auto ratingsAt = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(scores), bytes.end(),
                                     header.begin(), header.end());
  ASSERT_NE(ratingsAt, bytes.end());
  const std::size_t ratings = static_cast<std::size_t>(ratingsAt - bytes.begin()) + header.size();
  // Two slots in each array go out of range or to its edge: scores -5 and the largest int, ratings
  // 9 and -2. The file must still load, with only the bad values changed.
  PutInt(bytes, scores, static_cast<std::uint32_t>(-5));
  PutInt(bytes, scores + 4, 0x7fffffff);
  PutInt(bytes, ratings, 9);
  PutInt(bytes, ratings + 4, static_cast<std::uint32_t>(-2));
  const LegacyReadResult result = Read(bytes);
  ASSERT_TRUE(result.player) << result.error;
  EXPECT_EQ(result.player->BestScores[0], 0);
  // Scores have a lower bound only, so the largest int comes through as it is.
  EXPECT_EQ(result.player->BestScores[1], 0x7fffffff);
  EXPECT_EQ(result.player->LevelRatings[0], 3);
  EXPECT_EQ(result.player->LevelRatings[1], 0);
  // The untouched neighbour keeps its stored 3, which shows that bounding works slot by slot.
  EXPECT_EQ(result.player->LevelRatings[2], 1 + 2 % 3);
}

}  // namespace
