/*
 * Checks the ranked friends panel and the two pieces that feed it, the score format and the
 * friends file reader. ReadFriends turns a JSON file in the data folder into a list and an
 * optional error, and ShowUp lays that list out as rows, or shows a hint when it is empty. The
 * panel tests look at drawn frames, matching each rank text with the pictures beneath it. The file
 * tests write into a temporary data folder, so they do not touch a player's own.
 */
#include "ui/social/fb_field.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/node.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "ui/popups/popup_fixture.hpp"
#include "ui/social/fb_friend.hpp"
#include "ui/social/friends_file.hpp"

namespace {

// The panel in a scene of its own: the game never opens it.
class FriendsPanel : public ::testing::Test, public popup_test::PopupScene {
 public:
  // The PopupScene base is built first, so the canvas already exists here. The panel needs more
  // pictures than the popups do, and they are added before it is built.
  FriendsPanel() {
    for (const char* name : {"ui/button/orange", "ui/button/gray", "ui/rank/1", "ui/rank/2", "ui/rank/3",
                             "ui/rank/other", "ui/icon/target", "avatar/anna"})
      AddSolid(name, {90, 140, 200, 255});
    field = BuildFbField(canvas->GetNode());
    engine.Steps(1);
  }
  // The picture drawn under the middle of a text, other than the text's own badge.
  std::vector<std::string> PicturesUnder(const std::string& text) {
    // Draws a new frame and collects each non-text item whose box holds the text's centre, edges
    // included, so one rank text yields its row's frame as well as its badge. A missing text gives
    // a single entry that no picture is called, so Has fails rather than the lookup crashing.
    std::vector<std::string> found;
    const eng::DrawnItem* label = Draw().FindText(text);
    if (!label) return {"(no text " + text + ")"};
    for (const eng::DrawnItem& item : log.Items())
      if (item.kind != eng::DrawnItem::Kind::Text && item.min.x <= label->Center().x &&
          item.max.x >= label->Center().x && item.min.y <= label->Center().y &&
          item.max.y >= label->Center().y)
        found.push_back(item.name);
    return found;
  }
  bool Has(const std::vector<std::string>& pictures, const std::string& name) {
    return std::find(pictures.begin(), pictures.end(), name) != pictures.end();
  }

  FbField* field = nullptr;
};

// Already in falling score order, with scores from one to seven digits to exercise the grouping.
// Only Anna has a picture.
const std::vector<FbUserData> kFive = {{"Anna", 1234567, "avatar/anna"},
                                       {"Bjorn", 98000, {}},
                                       {"Cleo", 5400, {}},
                                       {"Dag", 120, {}},
                                       {"Eva", 7, {}}};

TEST_F(FriendsPanel, FiveFriendsRankFromOneWithTheirOwnFramesForTheTopThree) {
  field->ShowUp(kFive);
  RunFor(0.4f);
  const char* ranks[] = {"01", "02", "03", "04", "05"};
  // The first three ranks have their own frame and badge; from the fourth on, rows share the blue
  // frame and the common badge.
  const char* frames[] = {"ui/button/orange", "ui/button/gray", "ui/button/red", "ui/button/blue",
                          "ui/button/blue"};
  const char* badges[] = {"ui/rank/1", "ui/rank/2", "ui/rank/3", "ui/rank/other", "ui/rank/other"};
  for (int i = 0; i < 5; ++i) {
    const std::vector<std::string> under = PicturesUnder(ranks[i]);
    EXPECT_TRUE(Has(under, frames[i])) << ranks[i];
    EXPECT_TRUE(Has(under, badges[i])) << ranks[i];
    EXPECT_NE(Draw().FindText(kFive[static_cast<std::size_t>(i)].Name), nullptr);
  }
  EXPECT_NE(Draw().FindText("1.234.567"), nullptr);
  EXPECT_NE(Draw().FindText("98.000"), nullptr);
  EXPECT_NE(Draw().FindText("7"), nullptr);
  // The hint for an empty list must be gone once there are rows.
  EXPECT_EQ(Draw().FindText("No friends here yet.\nTheir best scores will show\nhere, ranked."), nullptr);
  // Rows stack downwards in rank order.
  EXPECT_LT(Draw().FindText("01")->Center().y, Draw().FindText("05")->Center().y);
}

TEST_F(FriendsPanel, ShowingAgainKeepsOnlyTheNewListAndResetsAvatars) {
  field->ShowUp(kFive);
  RunFor(0.4f);
  EXPECT_NE(Draw().FindPicture("avatar/anna"), nullptr);
  // A second showing with no Hide between. Zed takes the first rank that Anna held, so an avatar,
  // name or row left from the old list would still be drawn.
  field->ShowUp({{"Zed", 42, {}}, {"Yul", 41, {}}});
  RunFor(0.4f);
  EXPECT_EQ(field->listFriends.size(), 2u);
  EXPECT_NE(Draw().FindText("Zed"), nullptr);
  EXPECT_EQ(Draw().FindText("Anna"), nullptr);
  EXPECT_EQ(Draw().FindText("03"), nullptr);
  EXPECT_EQ(Draw().FindPicture("avatar/anna"), nullptr) << "a friend without a picture keeps the default one";
  EXPECT_TRUE(Has(PicturesUnder("01"), "ui/button/orange"));
}

TEST_F(FriendsPanel, WithoutFriendsItSaysHowTheListWouldFillAndHides) {
  ScopedDataFolder folder;  // no friends file in it
  EXPECT_EQ(Draw().FindText("Friends"), nullptr) << "hidden until shown";
  // With no file the list is empty and there is no error, so the panel shows its hint and the
  // Connect button.
  field->ShowUp(ReadFriends().friends);
  RunFor(0.4f);
  EXPECT_NE(Draw().FindText("Friends"), nullptr);
  EXPECT_NE(Draw().FindText("No friends here yet.\nTheir best scores will show\nhere, ranked."), nullptr);
  EXPECT_NE(Draw().FindText("Connect"), nullptr);
  field->Hide();
  RunFor(0.5f);
  EXPECT_EQ(Draw().FindText("Friends"), nullptr);
}

TEST(FriendScore, GroupsThousandsWithDots) {
  // The cases sit on both sides of the first dot, 999 and 1000, and at both ends of int. The
  // lowest int is written as a subtraction because 2147483648 does not fit an int; for the same
  // reason a formatter cannot simply negate that score as an int.
  const std::pair<int, const char*> cases[] = {{0, "0"},
                                               {999, "999"},
                                               {1000, "1.000"},
                                               {1234567, "1.234.567"},
                                               {-4500, "-4.500"},
                                               {2147483647, "2.147.483.647"},
                                               {-2147483647 - 1, "-2.147.483.648"}};
  for (const auto& [score, text] : cases) EXPECT_EQ(FormatFriendScore(score), text) << score;
}

// Bad entries cost only themselves, while a bad file gives no friends at all; both set an error
// with a reason, and a file that does not exist sets none.
TEST(FriendsFile, ReadsOurListAndTurnsEveryProblemIntoAReason) {
  ScopedDataFolder folder;
  EXPECT_EQ(ReadFriends().friends.size(), 0u);
  EXPECT_FALSE(ReadFriends().error) << "no file is no problem";

  const std::string path = folder.Path() + "/friends.json";
  // Replaces the whole file each time, and the temporary stream closes before the next read.
  auto write = [&path](const std::string& text) { std::ofstream(path, std::ios::trunc) << text; };
  // Five entries give three friends. Dee's score is too large for an int and is held at
  // 2147483647, and the bare 7 is no friend entry, so it is one of the two skipped.
  write(R"({"friends": [{"name": "Anna", "score": 1234567}, {"name": "Bo"}, {"name": "Cy", "score": -5},
                       {"name": "Dee", "score": 99999999999}, 7]})");
  FriendsRead read = ReadFriends();
  ASSERT_EQ(read.friends.size(), 3u);
  EXPECT_EQ(read.friends[0], (FbUserData{"Anna", 1234567, {}}));
  EXPECT_EQ(read.friends[1].Score, 0);
  EXPECT_EQ(read.friends[2].Score, 2147483647);
  ASSERT_TRUE(read.error);
  EXPECT_NE(read.error->find("2 entries skipped"), std::string::npos) << *read.error;

  // In turn: nothing at all, a list where an object is expected, friends that are not a list, a
  // document cut short, and bytes that are not valid UTF-8.
  for (const char* broken : {"", "[1, 2]", "{\"friends\": 3}", "{\"friends\": [", "\xff\xfe"}) {
    write(broken);
    read = ReadFriends();
    EXPECT_TRUE(read.friends.empty()) << broken;
    EXPECT_TRUE(read.error) << broken;
  }
  // One byte over the limit, so a change to the constant moves this case with it.
  write(std::string(kMaxFriendsFileBytes + 1, ' '));
  EXPECT_TRUE(ReadFriends().error) << "too large";
  // The file has to go first, because a folder cannot be created under a name already taken by a
  // file.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_TRUE(ReadFriends().error) << "a folder is no file";
}

TEST(FriendsFile, LongNamesAreCutBetweenCharacters) {
  ScopedDataFolder folder;
  std::string name;
  // Each é takes two bytes, so a cut at an odd byte would leave half a character.
  for (int i = 0; i < 30; ++i) name += "\xc3\xa9";  // 60 bytes of é
  std::ofstream(folder.Path() + "/friends.json")
      << R"({"friends": [{"name": ")" << name << R"(", "score": 1}]})";
  const FriendsRead read = ReadFriends();
  ASSERT_EQ(read.friends.size(), 1u);
  // The expected name is cut by bytes, which falls between characters here only while
  // kMaxFriendNameBytes is even. At 60 or more the name would not be cut at all and the test would
  // show nothing.
  EXPECT_EQ(read.friends[0].Name, name.substr(0, kMaxFriendNameBytes));
}

}  // namespace
