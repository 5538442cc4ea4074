/*
 * Checks reading and writing of level documents, from files, from the assets and from text in
 * memory. A load ends in one of three ways: a level, an error that names the file and the reason,
 * or Missing, which is silent. Reading refuses what is malformed or out of bounds, but it does not
 * ask whether the level can be played; a negative shot count or absent scores pass here and are
 * left to CheckPlayable. The fixture gives each test its own scratch folder and points the assets
 * root at the fixtures, while the document tests need neither.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "engine/core/log.hpp"
#include "engine/store/text_resource.hpp"
#include "levels/level_document.hpp"
#include "levels/level_numbers.hpp"
#include "levels/xml_level.hpp"

namespace {
namespace fs = std::filesystem;

const std::string kFixtures = std::string(HEXPOP_FIXTURES) + "/levels";

// The record that the Levels/Level101 fixture must give, field for field. Tiles are ID, colour,
// row, column; the second sits in the last cell of an odd row, the third in the last cell of an
// even one.
XMLLevel Level101() {
  XMLLevel level;
  level.Rows = 3;
  level.Columns = 11;
  level.TotalBalls = 25;
  level.RatingScores = std::vector<int>{1000, 2000, 3000};
  level.Tiles = {{13, 1, 0, 0}, {21, 4, 1, 9}, {0, 0, 2, 10}};
  return level;
}

// A scratch folder per test, removed afterwards.
class LevelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldAssets = eng::AssetsRoot();
    eng::SetAssetsRoot(kFixtures);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    m_folder =
        fs::temp_directory_path() / ("hexpop_levels_" + std::to_string(::getpid()) + "_" + test->name());
    // A crashed run may have left a folder of the same name behind, and its files would spoil the
    // checks for absent ones.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    eng::SetAssetsRoot(m_oldAssets);
    fs::remove_all(m_folder);
  }
  std::string Scratch(const std::string& name) const { return (m_folder / name).string(); }

 private:
  std::string m_oldAssets;
  fs::path m_folder;
};

TEST_F(LevelFileTest, ReadsTheShippedDocument) {
  const LevelLoad load = XMLLevel::LoadFromResources("Levels/Level101");
  // A missing file makes the load false without setting an error, so error is tested before its
  // message is read.
  ASSERT_TRUE(load) << (load.error ? load.error->Message() : "missing");
  EXPECT_EQ(*load.level, Level101());
}

TEST_F(LevelFileTest, ReadsChildrenInAnyOrderAndIgnoresUnknownElements) {
  XMLLevel expected = Level101();
  // Two tiles, the one in row 1 first: the tiles are compared as a list, so reading must keep the
  // document's order and not sort by cell.
  expected.Tiles = {{21, 4, 1, 9}, {13, 1, 0, 0}};
  const LevelLoad load = XMLLevel::Load(kFixtures + "/reordered.xml");
  ASSERT_TRUE(load) << (load.error ? load.error->Message() : "missing");
  EXPECT_EQ(*load.level, expected);
}

TEST_F(LevelFileTest, MissingElementsReadAsZeroEmptyAndAbsent) {
  const LevelLoad minimal = XMLLevel::Load(kFixtures + "/minimal.xml");
  ASSERT_TRUE(minimal);
  EXPECT_EQ(minimal.level->Rows, 4);
  EXPECT_EQ(minimal.level->TotalBalls, 30);
  EXPECT_TRUE(minimal.level->Tiles.empty());
  // Absent scores are an empty optional, which is not the same as the empty list that an empty
  // RatingScores element gives below.
  EXPECT_FALSE(minimal.level->RatingScores.has_value());

  // Every value missing from the tile reads as 0, and so do Rows and Columns, which is what puts
  // the tile outside the grid.
  const LevelLoad bare = ParseLevelDocument("<Level><RatingScores/><Tiles><Tile/></Tiles></Level>", "bare");
  ASSERT_TRUE(bare.error);  // a tile at (0, 0) does not fit a 0 x 0 grid
  const LevelLoad empty = ParseLevelDocument("<Level><RatingScores/></Level>", "empty");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty.level->RatingScores, std::vector<int>{});
}

TEST_F(LevelFileTest, AFreshRecordRoundTripsWithItsScoresStillAbsent) {
  const std::string path = Scratch("fresh.xml");
  // A new record has no rows, columns or shots, and still it must save and load, because the
  // reader accepts 0 for each of them.
  ASSERT_TRUE(XMLLevel{}.Save(path));
  const LevelLoad back = XMLLevel::Load(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back.level, XMLLevel{});
  EXPECT_FALSE(back.level->RatingScores.has_value());
}

// Reads the text with pugixml directly and not with the game's own reader, so a mistake that
// writer and reader share would still show.
TEST_F(LevelFileTest, WritesTheDocumentShape) {
  XMLLevel level = Level101();
  level.Tiles.resize(1);
  const std::string text = WriteLevelDocument(level);
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // the declaration.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  const pugi::xml_node root = document.child("Level");
  std::vector<std::string> children;
  for (pugi::xml_node child : root.children()) children.push_back(child.name());
  // The reader takes children in any order, but the writer keeps to this one.
  EXPECT_EQ(children, (std::vector<std::string>{"Rows", "Columns", "TotalBalls", "RatingScores", "Tiles"}));
  std::vector<int> scores;
  for (pugi::xml_node item : root.child("RatingScores").children()) {
    // The items carry the same name as the list that holds them, which is easy to break when
    // renaming either.
    EXPECT_STREQ(item.name(), "RatingScores");
    scores.push_back(item.text().as_int());
  }
  EXPECT_EQ(scores, (std::vector<int>{1000, 2000, 3000}));
  std::vector<std::string> tileChildren;
  for (pugi::xml_node child : root.child("Tiles").child("Tile").children())
    tileChildren.push_back(child.name());
  EXPECT_EQ(tileChildren, (std::vector<std::string>{"ID", "Color", "X", "Y"}));
  // A zero is written out and not left empty; the reader would refuse an empty element as no whole
  // number.
  EXPECT_EQ(std::string(root.child("Tiles").child("Tile").child("Y").text().get()), "0");
}

TEST_F(LevelFileTest, SavedLevelReadsBackEqualAndReplacesTheOldFile) {
  const std::string path = Scratch("Level42.xml");
  XMLLevel level = Level101();
  level.TotalBalls = -3;  // the file keeps whatever the record holds
  // The first save puts an older, different file in place, so the second has to replace it.
  ASSERT_TRUE(XMLLevel{}.Save(path));
  ASSERT_TRUE(level.Save(path));
  const LevelLoad back = XMLLevel::Load(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back.level, level);
  // No temporary file may stay beside the level once the save has succeeded.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(LevelFileTest, SaveIntoAMissingFolderFailsAsAValue) {
  eng::LogCapture log;
  const std::string path = Scratch("no/such/folder/Level1.xml");
  const LevelSave saved = Level101().Save(path);
  ASSERT_FALSE(saved);
  // The error carries the path exactly as it was given, and the log line repeats it, so the
  // player's message and the log point to the same file.
  EXPECT_EQ(saved.error->file, path);
  EXPECT_NE(saved.error->reason.find("does not exist"), std::string::npos);
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Level file " + path));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(LevelFileTest, MissingFilesGiveNothingAndLogNothing) {
  eng::LogCapture log;
  EXPECT_TRUE(XMLLevel::Load(Scratch("absent.xml")).Missing());
  EXPECT_TRUE(XMLLevel::LoadFromResources("Levels/Level9999").Missing());
  // This path leads to the reordered.xml that another test loads directly, so it is turned away
  // for climbing out of the assets root and not because nothing is there.
  EXPECT_TRUE(XMLLevel::LoadFromResources("../levels/reordered").Missing());  // outside the assets
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelFileTest, UnreadableFilesGiveAnErrorNamingTheFile) {
  eng::LogCapture log;
  const LevelLoad damaged = XMLLevel::LoadFromResources("Levels/Level8");
  ASSERT_TRUE(damaged.error);
  EXPECT_EQ(damaged.error->file, "Levels/Level8");
  // The reason gives the line of the fault, so that a hand-edited file can be mended.
  EXPECT_NE(damaged.error->reason.find("line 4"), std::string::npos) << damaged.error->reason;
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Level file Levels/Level8: is not well-formed XML"));

  // A folder exists, so it counts as an error and not as Missing.
  const LevelLoad folder = XMLLevel::Load(kFixtures + "/Levels");
  ASSERT_TRUE(folder.error);
  EXPECT_NE(folder.error->reason.find("folder"), std::string::npos);
}

// Only regular files are read, and none past the size limit: a pipe, a device or a huge file is
// refused at once instead of hanging the game or filling its memory.
TEST_F(LevelFileTest, SpecialAndOversizedFilesAreRefusedWithoutReadingThem) {
  const std::string pipe = Scratch("pipe.xml");
  // Opening a pipe for reading normally waits until someone writes to it. Nobody does here, so a
  // loader that opened it first and looked later would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string big = Scratch("big.xml");
  std::ofstream(big).close();
  // Gives the file its length without writing the bytes; it is one byte over the limit, the
  // smallest size that must be refused.
  fs::resize_file(big, kMaxLevelDocumentBytes + 1);
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {{pipe, "is a pipe, not a regular file"},
                        {"/dev/zero", "is a device, not a regular file"},
                        {big, "is larger than"}};
  for (const Case& c : cases) {
    const LevelLoad load = XMLLevel::Load(c.path);
    ASSERT_TRUE(load.error) << c.path;
    EXPECT_EQ(load.error->file, c.path);
    EXPECT_NE(load.error->reason.find(c.reason), std::string::npos) << load.error->reason;
  }
  // Resources too: a pipe among the assets reads as no resource, with a log line saying why.
  eng::SetAssetsRoot(Scratch(""));
  // The assets root is now the scratch folder; TearDown puts back the one saved in SetUp, so the
  // change does not reach the next test.
  fs::create_directories(Scratch("Levels"));
  ASSERT_EQ(::mkfifo(Scratch("Levels/Level7.xml").c_str(), 0600), 0);
  eng::LogCapture log;
  // Differs from loading by path, where the same kind of file gives an error: a resource that
  // cannot be used counts as absent, and the warning is the one trace of it.
  EXPECT_TRUE(XMLLevel::LoadFromResources("Levels/Level7").Missing());
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "Level7.xml: it is not a regular file"));
}

// Everything that must be refused, each with the words that say why.
TEST(LevelDocumentTest, RefusesBadDocumentsWithTheReason) {
  // Supplies a valid 5 x 11 grid around the body, so a case fails for the fault in its body and
  // not for a grid of no size.
  const auto level = [](const std::string& body) {
    return "<Level><Rows>5</Rows><Columns>11</Columns>" + body + "</Level>";
  };
  // Writes the four values in the order of the record: ID, colour, row, column. tile(13, 1, 5, 0)
  // is therefore in row 5, one below the last row of a grid with 5.
  const auto tile = [](int id, int color, int x, int y) {
    return "<Tile><ID>" + std::to_string(id) + "</ID><Color>" + std::to_string(color) + "</Color><X>" +
           std::to_string(x) + "</X><Y>" + std::to_string(y) + "</Y></Tile>";
  };
  struct Case {
    std::string text;
    std::string reason;
  };
  // Positions in messages start from 1 for tiles and scores but from 0 for rows and columns. A NUL
  // byte is added as std::string("\0", 1), because a plain literal would end at it and add
  // nothing. The element name with \x9b is split into two literals, since the e of "el" is a hex
  // digit and would be read as part of the escape.
  const Case cases[] = {
      {"", "is not well-formed XML"},
      {"<Level><Rows>3</Rows>", "is not well-formed XML (line 1"},
      {"<Level/><Level/>", "exactly one root element"},
      {"<Level/>trailing", "exactly one root element"},
      {"<Levels><Rows>1</Rows></Levels>", "root element \"Levels\", not \"Level\""},
      {"<Level><Rows>abc</Rows></Level>", "Rows \"abc\" is not a whole number"},
      {"<Level><Rows/></Level>", "Rows \"\" is not a whole number"},
      {"<Level><Rows>3.5</Rows></Level>", "Rows \"3.5\" is not a whole number"},
      {"<Level><TotalBalls>0x10</TotalBalls></Level>", "TotalBalls \"0x10\" is not a whole number"},
      {"<Level><Rows>99999999999</Rows></Level>", "Rows 99999999999 is out of range"},
      {"<Level><Rows><n>1</n></Rows></Level>", "Rows holds elements"},
      {"<Level><Rows>-1</Rows></Level>", "Rows is -1; a level has 0 to 200 rows"},
      {"<Level><Rows>201</Rows></Level>", "Rows is 201"},
      {"<Level><Columns>65</Columns></Level>", "Columns is 65"},
      {level("<RatingScores><RatingScores>1</RatingScores><RatingScores>x</RatingScores></RatingScores>"),
       "rating score 2 \"x\" is not a whole number"},
      {level("<Tiles>" + tile(13, 1, 5, 0) + "</Tiles>"),
       "tile 1 at row 5, column 0 lies outside the 5 x 11 grid"},
      {level("<Tiles>" + tile(13, 1, 0, -1) + "</Tiles>"), "tile 1 at row 0, column -1 lies outside"},
      {level("<Tiles>" + tile(13, 1, 0, 11) + "</Tiles>"), "tile 1 at row 0, column 11 lies outside"},
      {level("<Tiles>" + tile(13, 1, 2, 3) + tile(2, 0, 2, 3) + "</Tiles>"),
       "tile 2 repeats the cell at row 2, column 3"},
      {level("<Tiles>" + tile(24, 1, 0, 0) + "</Tiles>"), "tile 1 has ID 24, which is no bubble kind"},
      {level("<Tiles>" + tile(-1, 1, 0, 0) + "</Tiles>"), "tile 1 has ID -1"},
      {level("<Tiles>" + tile(13, 8, 0, 0) + "</Tiles>"), "tile 1 has Color 8, which is no bubble colour"},
      {level("<Tiles><Tile><ID>1e3</ID></Tile></Tiles>"), "tile 1 ID \"1e3\" is not a whole number"},
      // The parser would stop at a NUL byte and accept what came before it.
      {level("") + std::string("\0", 1) + "<Level/>junk", "is not a text document (a NUL byte on line 1)"},
      {"<Level>\n<Rows>3</Rows>" + std::string("\0", 1) + "</Level>", "a NUL byte on line 2"},
      // Numbers that feed the score are bounded so no sum can overflow.
      {level("<TotalBalls>8589936</TotalBalls>"), "TotalBalls is 8589936; a level gives at most 9999 shots"},
      {level("<TotalBalls>10000</TotalBalls>"), "TotalBalls is 10000"},
      {level("<RatingScores><RatingScores>1</RatingScores><RatingScores>2147483647</RatingScores>"
             "</RatingScores>"),
       "rating score 2 is 2147483647; rating scores lie within 99999999 of 0"},
      {level("<RatingScores><RatingScores>-100000000</RatingScores></RatingScores>"), "rating score 1 is"},
      // File text in a message is shown escaped, so it cannot drive the terminal or the log.
      {"<Level><Rows>\x1b[2J\x1b]0;x\x07</Rows></Level>", "Rows \"\\x1b[2J\\x1b]0;x\\x07\" is not"},
      {"<Lev\xc2\x9b"
       "el/>",
       "root element \"Lev\\xc2\\x9b"
       "el\""},
  };
  for (const Case& c : cases) {
    const LevelLoad load = ParseLevelDocument(c.text, "test.xml");
    ASSERT_TRUE(load.error) << c.text;
    // A refused document gives no half-read level, even when the fault comes after values that
    // were fine.
    EXPECT_FALSE(load.level) << c.text;
    EXPECT_EQ(load.error->file, "test.xml");
    EXPECT_NE(load.error->Message().find(c.reason), std::string::npos)
        << c.text << "\n  gave: " << load.error->Message();
  }
}

// The limits themselves are allowed: 9999 shots and scores of 99999999 either way pass, while
// 10000 and -100000000 are refused above. Rows and Columns are left out, which is accepted because
// there are no tiles to fit.
TEST(LevelDocumentTest, AcceptsTheLargestBoundedNumbers) {
  const LevelLoad load = ParseLevelDocument(
      "<Level><TotalBalls>9999</TotalBalls><RatingScores><RatingScores>99999999</RatingScores>"
      "<RatingScores>-99999999</RatingScores></RatingScores></Level>",
      "bounds");
  ASSERT_TRUE(load) << load.error->Message();
  EXPECT_EQ(load.level->TotalBalls, kMaxTotalBalls);
  EXPECT_EQ(load.level->RatingScores, (std::vector<int>{kMaxRatingScore, -kMaxRatingScore}));
}

// Blanks around a number and a leading plus are accepted. The comment inside TotalBalls cuts its
// text into 1 and 5, which must be joined to 15; reading just the first piece would give 1. The
// attribute on the root is ignored.
TEST(LevelDocumentTest, AcceptsPaddedSignedAndSplitNumbers) {
  const LevelLoad load = ParseLevelDocument(
      "<?xml version=\"1.0\"?>\n<Level xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
      "<Rows>\n 12 \t</Rows><Columns>+11</Columns><TotalBalls>1<!-- tens -->5</TotalBalls>"
      "<RatingScores><RatingScores>-5</RatingScores></RatingScores></Level>",
      "padded");
  ASSERT_TRUE(load) << load.error->Message();
  EXPECT_EQ(load.level->Rows, 12);
  EXPECT_EQ(load.level->Columns, 11);
  EXPECT_EQ(load.level->TotalBalls, 15);
  EXPECT_EQ(load.level->RatingScores, std::vector<int>{-5});
}

TEST(LevelDocumentTest, RefusesOversizedDocuments) {
  // Apart from its length the document is well formed. The blanks alone reach the limit and the
  // two tags take it 15 bytes over, so size is the one ground for refusing it, with no file
  // involved.
  const std::string huge = "<Level>" + std::string(kMaxLevelDocumentBytes, ' ') + "</Level>";
  const LevelLoad load = ParseLevelDocument(huge, "huge");
  ASSERT_TRUE(load.error);
  EXPECT_NE(load.error->reason.find("larger than"), std::string::npos);
}

}  // namespace
