// The level map through the real scenes: nodes, stars, the marker, scrolling and taps, read from
// what the frames drew.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/node.hpp"
#include "engine/store/text_resource.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"
#include "scene_flow_fixture.hpp"
#include "ui/flow/scene_names.hpp"
#include "ui/flow/touch_pad_select_level.hpp"

namespace {

// The shipped assets with only the first ten level files, for a player whose game lacks the
// rest (a damaged install): for the test's life the game reads these.
class TenLevelAssets {
 public:
  TenLevelAssets() : m_old(std::getenv("HEXPOP_ASSETS")) {
    namespace fs = std::filesystem;
    m_root = fs::temp_directory_path() / ("hexpop-ten-levels-" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    for (const auto& entry : fs::directory_iterator(HEXPOP_ASSETS))
      if (entry.path().filename() != "Levels")
        fs::copy(entry.path(), m_root / entry.path().filename(), fs::copy_options::recursive);
    fs::create_directories(m_root / "Levels");
    for (int number = 1; number <= 10; ++number) {
      const std::string name = "Level" + std::to_string(number) + ".xml";
      fs::copy_file(fs::path(HEXPOP_ASSETS) / "Levels" / name, m_root / "Levels" / name);
    }
    // The game looks for its assets when it starts, HEXPOP_ASSETS first.
    setenv("HEXPOP_ASSETS", m_root.c_str(), 1);
    eng::SetAssetsRoot(m_root.string());
  }
  ~TenLevelAssets() {
    setenv("HEXPOP_ASSETS", m_old.c_str(), 1);
    eng::SetAssetsRoot(m_old);
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
  }
  TenLevelAssets(const TenLevelAssets&) = delete;
  TenLevelAssets& operator=(const TenLevelAssets&) = delete;

 private:
  std::string m_old;
  std::filesystem::path m_root;
};

class LevelMap : public flow_test::SceneFlow {
 protected:
  void OpenMap(std::vector<std::pair<std::string, int>> prefs = {}) {
    Start(prefs);
    ASSERT_TRUE(RunUntilScene(kMapScene));
    RunFor(0.1);
  }
  TouchPadSelectLevel& Pad() { return *engine->Find("Map UI/TouchPad")->GetComponent<TouchPadSelectLevel>(); }
  // The node picture drawn under the level number's label.
  const eng::DrawnItem* NodeOf(const std::string& label) {
    const eng::DrawnItem* text = Draw().FindText(label);
    if (!text) return nullptr;
    for (const eng::DrawnItem& item : log.Items()) {
      if (item.name.rfind("map/node/", 0) == 0 && std::fabs(item.Center().x - text->Center().x) < 4.0f &&
          std::fabs(item.Center().y - text->Center().y) < 12.0f)
        return &item;
    }
    return nullptr;
  }
  std::optional<eng::Vec2> NodePoint(const std::string& label) {
    const eng::DrawnItem* node = NodeOf(label);
    if (!node) return std::nullopt;
    return ScreenPoint(*node);
  }
  bool InfoShown(int level) { return Draw().FindText("Level " + std::to_string(level)) != nullptr; }
};

TEST_F(LevelMap, FirstLevelStandsAtTheStartWithTheMarkerAndIsTheOnlyOneThatOpens) {
  OpenMap();
  EXPECT_EQ(Pad().Offset(), 0.0f) << "no move for the first piece";
  EXPECT_EQ(Pad().bottomIndex, 0);
  EXPECT_EQ(Pad().topIndex, 3);
  const eng::DrawnItem* first = NodeOf("01");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "map/node/gray") << "the current level is not finished yet";
  const eng::DrawnItem* marker = Draw().FindPicture("map/marker");
  ASSERT_NE(marker, nullptr);
  first = NodeOf("01");
  EXPECT_NEAR(marker->Center().x, first->Center().x, 2.0f) << "the marker stands on level 1";
  EXPECT_LT(marker->max.y, first->max.y) << "above it";
  // Level 1 is at its start place, moved from the node's place in the piece.
  const auto* level1 = engine->Find("Map UI/ScrollRect/Map/Piece0/Node1")->GetComponent<eng::RectTransform>();
  EXPECT_EQ(level1->AnchoredPosition(), art::MapNodePosition(0, 0) + TouchPadSelectLevel::kLevel1Shift);

  const eng::Vec2 second = *NodePoint("02");
  Input().ScheduleTap(Next(), second);
  RunFor(0.6);
  EXPECT_FALSE(InfoShown(2)) << "a locked level does not open";
  Input().ScheduleTap(Next(), *NodePoint("01"));
  RunFor(0.6);
  EXPECT_TRUE(InfoShown(1));
}

TEST_F(LevelMap, FourteenthLevelLaysOutPiecesOneToFourAndCentresTheMarker) {
  OpenMap({{std::string(PrefKey::CurrentLevel), 14}});
  EXPECT_EQ(TouchPadSelectLevel::PieceOfLevel(14), 1) << "levels 1 to 13 are in piece 0";
  // The map first moves to the bottom of piece 1 (pieces 1 to 4 laid out); level 14 is low in
  // it, so bringing it to the middle shows the top of piece 0 again, and piece 0 comes back.
  EXPECT_EQ(Pad().bottomIndex, 0);
  EXPECT_EQ(Pad().topIndex, 3);
  EXPECT_NEAR(Pad().Offset(), -(TouchPadSelectLevel::PieceBottom(1) + art::MapNodePosition(1, 0).y - 640.0f),
              1.0f);
  const eng::DrawnItem* marker = Draw().FindPicture("map/marker");
  const eng::DrawnItem* node = NodeOf("14");
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(node->Center().y, 640.0f, 1.0f) << "the current node in the middle of the screen";
  EXPECT_EQ(node->name, "map/node/gray");
  const eng::DrawnItem* thirteen = NodeOf("13");
  ASSERT_NE(thirteen, nullptr);
  EXPECT_EQ(thirteen->name, "map/node/active") << "levels below the current one are lit";
  // The levels count on across the pieces: piece 4 starts at level 51.
  EXPECT_EQ(TouchPadSelectLevel::FirstLevel(4), 51);
  EXPECT_EQ(TouchPadSelectLevel::FirstLevel(8), 101);
}

TEST_F(LevelMap, AReleaseWithinSixUnitsOpensTheNodeAQuarterSecondLaterAndADragDoesNot) {
  OpenMap({{std::string(PrefKey::CurrentLevel), 5}});
  const eng::Vec2 at = *NodePoint("03");
  struct Case {
    float move;
    bool opens;
  };
  for (const Case c : {Case{0.0f, true}, Case{6.0f, true}, Case{7.0f, false}, Case{40.0f, false}}) {
    Input().ScheduleDown(Next(), at);
    if (c.move > 0.0f) Input().ScheduleMove(Next() + 1, at + eng::Vec2{0.0f, c.move});
    Input().ScheduleUp(Next() + 2, at + eng::Vec2{0.0f, c.move});
    engine->Steps(3);
    RunFor(0.2);
    EXPECT_FALSE(InfoShown(3)) << c.move << ": not before a quarter of a second";
    RunFor(0.5);
    EXPECT_EQ(InfoShown(3), c.opens) << c.move;
    if (c.opens) {
      Back();
      RunFor(0.6);
    }
    // Back to where it was, for the next case.
    Pad().StopMoving();
    Pad().ScrollBy(-Pad().Offset());
    RunFor(0.1);
  }
}

TEST_F(LevelMap, ScrollingStopsAtTheStartAndCoastsUpwardWithoutEnd) {
  OpenMap();
  // Dragging the map up (the finger moving up) would show what lies below the start: it stays.
  Input().ScheduleDrag(Next(), {360.0f, 400.0f}, {360.0f, 900.0f}, 10);
  RunFor(1.0);
  EXPECT_EQ(Pad().Offset(), 0.0f);
  EXPECT_NE(NodeOf("01"), nullptr);

  // A fast flick downward keeps the map moving after the release, then it comes to rest.
  Input().ScheduleDrag(Next(), {360.0f, 1100.0f}, {360.0f, 300.0f}, 8);
  engine->Steps(9);
  const float released = Pad().Offset();
  EXPECT_LT(released, -700.0f);
  RunFor(0.2);
  EXPECT_LT(Pad().Offset(), released) << "it coasts";
  RunFor(3.0);
  EXPECT_FALSE(Pad().isMoving);
  const float rest = Pad().Offset();
  RunFor(0.5);
  EXPECT_EQ(Pad().Offset(), rest);

  // Far up, the pieces have been moved round and renumbered; the levels count on.
  for (int i = 0; i < 200; ++i) Pad().ScrollBy(-100.0f);
  const int bottom = Pad().bottomIndex;
  EXPECT_GE(bottom, 8);
  EXPECT_EQ(Pad().topIndex, bottom + 3);
  const std::string level = std::to_string(TouchPadSelectLevel::FirstLevel(Pad().lastIndex) + 2);
  EXPECT_NE(Draw().FindText(level), nullptr) << level;
}

TEST_F(LevelMap, FinishedNodesShowTheirStarsAndMissingLevelsALock) {
  const TenLevelAssets assets;
  OpenMap({{std::string(PrefKey::CurrentLevel), 12},
           {PrefKey::RateLevel(1), 3},
           {PrefKey::RateLevel(2), 1},
           {PrefKey::RateLevel(3), 0},
           {PrefKey::RateLevel(4), -1},
           {PrefKey::RateLevel(5), 2}});
  Pad().ScrollBy(-Pad().Offset());  // the start of the map
  RunFor(0.2);
  const eng::DrawLog& drawn = Draw();
  EXPECT_EQ(drawn.CountPictures("ui/star/small/on"), 3 + 1 + 2);
  EXPECT_EQ(drawn.CountPictures("ui/star/small/off"), 2 + 1) << "empty places beside fewer stars";
  // Only ten level files exist: levels 11 and 12 are unlocked but cannot be played.
  Pad().ScrollBy(-600.0f);
  RunFor(0.2);
  const std::optional<eng::Vec2> eleven = NodePoint("11");
  ASSERT_TRUE(eleven.has_value());
  EXPECT_EQ(Draw().CountPictures("ui/icon/lock"), 2);
  Input().ScheduleTap(Next(), *eleven);
  RunFor(0.6);
  EXPECT_FALSE(InfoShown(11)) << "shown as unavailable, not opened";
  Input().ScheduleTap(Next(), *NodePoint("10"));
  RunFor(0.6);
  EXPECT_TRUE(InfoShown(10));
}

}  // namespace

namespace {

TEST_F(LevelMap, TheLevelNumberBoxStartsAnyLevelThatCanBePlayed) {
  const TenLevelAssets assets;
  OpenMap();
  const eng::DrawnItem* hint = Draw().FindText("Level #");
  ASSERT_NE(hint, nullptr);
  const eng::Vec2 box = ScreenPoint(*hint);
  // A tap on the box, as many Backspaces as `erase`, then the text.
  const auto type = [&](const std::string& text, int erase = 0) {
    Input().ScheduleTap(Next(), box);
    eng::InputEvent backspace;
    backspace.kind = eng::InputKind::Backspace;
    for (int i = 0; i < erase; ++i) Input().Schedule(Next() + 2 + i, backspace);
    Input().ScheduleText(Next() + 2 + erase, text);
    RunFor(0.1);
  };
  type("25");
  ASSERT_TRUE(TapText("Go", 0.6));
  EXPECT_NE(Draw().FindText("Level 25 is not available"), nullptr) << "no file: it says so and stays";
  EXPECT_EQ(engine->ActiveSceneName(), kMapScene);

  // A locked level that has a file starts.
  type("7", 2);
  ASSERT_TRUE(TapText("Go", 0.1));
  ASSERT_TRUE(RunUntilScene(kGameScene, 1.0));
  EXPECT_EQ(Global::Level, 7);
}

TEST_F(LevelMap, TheMarkerNodsAndTheSpiderClimbsWhileThePlayerIsThereAndTheMapIsStillWhenLeftAlone) {
  OpenMap();
  RunFor(0.5);
  EXPECT_TRUE(DrawChanges()) << "the first frame";
  RunFor(1.0);
  EXPECT_FALSE(DrawChanges()) << "before the player's first touch nothing moves";
  ASSERT_NE(Draw().FindPicture("map/spider"), nullptr);

  // A tap on the meadow, away from the nodes: the player is there.
  Input().ScheduleTap(Next(), {60.0f, 300.0f});
  RunFor(0.1);
  const auto pin = [&] { return Draw().FindPicture("map/marker")->Center().y; };
  const auto spider = [&] { return Draw().FindPicture("map/spider")->Center().y; };
  const float pinBefore = pin(), spiderBefore = spider();
  RunFor(0.2);
  EXPECT_TRUE(DrawChanges());
  EXPECT_NE(pin(), pinBefore) << "the marker nods";
  EXPECT_NE(spider(), spiderBefore) << "the spider climbs or drops";
  // The thread reaches down to the spider's back.
  const eng::DrawnItem* thread = Draw().FindPicture("map/thread");
  const eng::DrawnItem* body = Draw().FindPicture("map/spider");
  ASSERT_TRUE(thread && body);
  EXPECT_NEAR(thread->Center().x, body->Center().x, 1.0f);
  EXPECT_GT(thread->max.y, body->min.y) << "it reaches the spider";
  EXPECT_LT(thread->max.y, body->Center().y);

  // Left alone it comes to rest, and the window has nothing to draw.
  RunFor(eng::InputSystem::kAwaySeconds + 0.5);
  DrawChanges();
  RunFor(1.0);
  EXPECT_FALSE(DrawChanges()) << "still once the player has been away for a while";
  Input().ScheduleTap(Next(), {60.0f, 300.0f});
  RunFor(0.1);
  EXPECT_TRUE(DrawChanges()) << "a touch wakes it";
}

}  // namespace
