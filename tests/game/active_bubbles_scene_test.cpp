// What the game scene shows and plays of the active bubbles' reactions as their events come due:
// the pictures on the board and the HUD, and the sounds asked of the audio service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/active_bubbles_presenter.hpp"
#include "game/game_ui.hpp"
#include "game_scene_fixture.hpp"
#include "rules/kinds/active_board.hpp"
#include "shooting/touch_pad.hpp"
#include "ui/sound/game_sfx_controller.hpp"

namespace game_test {
namespace {
using G = GameSfxController;
using T = ActiveTiming;

// Colour rows with the active kinds in the lowest: a target, a fire, a lightning, a bomb, a
// triple bomb and a warp.
XMLLevel ActiveRow() {
  // The base rows come from ColourRows and the active kinds sit in row index 3, so the level is
  // stretched to four rows.
  XMLLevel level = ColourRows(3, 20);
  level.Rows = 4;
  // Each pair is a bubble type id and its column. The tests address these bubbles by fixed cells,
  // such as {3, 3} for the fire, so moving a column here means changing the tests too.
  const int kinds[][2] = {{0, 1}, {11, 3}, {3, 5}, {8, 7}, {9, 9}, {22, 4}};
  for (const auto& [id, column] : kinds) level.Tiles.push_back({id, 0, 3, column});
  return level;
}

// The tests publish a reaction's event themselves instead of shooting, so what the scene shows is
// checked apart from the rules that would raise it. Time moves only when a test steps the harness.
struct ActiveScene : ::testing::Test {
  void SetUp() override {
    DataController::StartUp();
    harness.OpenText(WriteLevelDocument(ActiveRow()), {1, 3});
    ASSERT_TRUE(harness.WaitForStage());
    board = harness.BoardController();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use board
    // without checking it again.
    ASSERT_NE(board, nullptr);
  }
  void Publish(GameEvent event) { PublishGameEvent(std::move(event)); }
  // Reads the place from the bubble itself, so it has to be called while the bubble is still in
  // its cell. An empty cell fails the test but still returns the origin, because an ASSERT cannot
  // be used in a function that returns a value.
  BoardPoint At(Cell cell) const {
    const BaseBubble* bubble = board->BubbleAt(cell);
    EXPECT_NE(bubble, nullptr) << cell.row << "," << cell.column;
    const eng::Vec2 p = bubble ? bubble->GetNode().LocalPosition() : eng::Vec2{};
    return {p.x, p.y};
  }
  // The sprites showing `picture` on the board.
  std::vector<eng::SpriteRenderer*> Showing(const std::string& picture) const {
    std::vector<eng::SpriteRenderer*> all, found;
    // Matching is by texture name alone: a sprite faded to nothing still counts for as long as it
    // is on the board.
    board->spawnField->GetComponentsInChildren(all);
    for (eng::SpriteRenderer* s : all)
      if (s->TextureName() == picture) found.push_back(s);
    return found;
  }
  // The lines of `picture` on the board (the lightning's beam), active ones only.
  int LinesShowing(const std::string& picture) const {
    std::vector<eng::LineRenderer*> all;
    board->spawnField->GetComponentsInChildren(all);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const eng::LineRenderer* line) {
      return line->TextureName() == picture && line->GetNode().ActiveInHierarchy();
    }));
  }
  // Counts over the harness's whole list of sounds, not since the last call, so a test that
  // expects 0 and then 1 needs a clip that nothing earlier in it has played.
  int Played(std::string_view clip) const {
    int n = 0;
    for (const HarnessSound& sound : harness.Sounds()) n += sound.request.clip == clip;
    return n;
  }

  // Declared before the harness, so the folder is made first and outlives it.
  ScopedDataFolder folder;
  GameHarness harness;
  BubbleController* board = nullptr;
};

TEST_F(ActiveScene, TheBladeSpinsUpTheColumnARowAStepWithItsSound) {
  const Cell fire{3, 3};
  Publish(events::BladeFlight{fire, At(fire), 4, 0.0f});
  harness.Steps(2);
  std::vector<eng::SpriteRenderer*> blade = Showing(ActiveBubblesPresenter::kBlade);
  ASSERT_EQ(blade.size(), 1u);
  // The fire is still in its cell here, only transparent; an empty cell would give a null bubble.
  EXPECT_FLOAT_EQ(board->BubbleAt(fire)->Avatar->Alpha(), 0.0f) << "the fire gave its picture to the blade";
  EXPECT_GT(board->_counter, 0) << "the turn waits for the blade";
  float lastY = blade[0]->GetNode().LocalPosition().y;
  // Every later angle is compared with this first one, not with the step before.
  const float turn = blade[0]->GetNode().LocalRotation();
  for (int step = 1; step <= 4; ++step) {
    harness.RunFor(T::kBladeStep);
    // The sprites are looked up again after each run rather than kept, since the blade is gone by
    // the end of the flight.
    blade = Showing(ActiveBubblesPresenter::kBlade);
    // From row 3 the first three steps reach rows 2, 1 and 0. The fourth carries the blade past
    // the top, where it may already have been removed, so nothing about it is measured.
    if (step == 4) break;
    ASSERT_EQ(blade.size(), 1u) << step;
    const float y = blade[0]->GetNode().LocalPosition().y;
    // Rows overlap by cellOffsetY, so one row is less than a full cell high.
    EXPECT_NEAR(y - lastY, board->cellSize - board->cellOffsetY, 1.0f) << "one row up, step " << step;
    EXPECT_NE(blade[0]->GetNode().LocalRotation(), turn) << "it spins";
    lastY = y;
  }
  harness.RunFor(0.1);
  EXPECT_TRUE(Showing(ActiveBubblesPresenter::kBlade).empty()) << "gone past the top";
  EXPECT_EQ(Played(G::SfxShuriken), 4);
  EXPECT_EQ(board->_counter, 0);
}

TEST_F(ActiveScene, AFreedTargetsCreatureFliesToTheCounterWhichCountsItOnArrival) {
  GameUI* ui = harness.Ui();
  ASSERT_NE(ui, nullptr);
  // Puts the counter at a known 0/1, so the change to 1/1 can only come from the creature's
  // arrival.
  ui->UpdateTotalTargetCount(0, 1);
  const Cell target{3, 1};
  Publish(events::TargetFreed{target, At(target), 0, 1, 0.0f});
  harness.Steps(2);
  EXPECT_EQ(board->BubbleAt(target), nullptr) << "it left the board";
  EXPECT_GT(board->_counter, 0);
  harness.RunFor(T::kPulse + 0.05);
  std::vector<eng::UiImage*> images;
  ui->effects->GetComponentsInChildren(images);
  eng::UiImage* creature = nullptr;
  for (eng::UiImage* image : images)
    if (image->GetNode().Name() == "Creature") creature = image;
  ASSERT_NE(creature, nullptr) << "its creature is out";
  auto* rect = creature->GetNode().GetComponent<eng::RectTransform>();
  // Measures from the creature's present position at each call. Both calls come before it arrives,
  // while its rect is still in use.
  const auto distance = [&] {
    const eng::Vec2 d = ui->TargetIconPoint() - rect->AnchoredPosition();
    return std::sqrt(d.x * d.x + d.y * d.y);
  };
  const float start = distance();
  harness.RunFor(0.8);
  EXPECT_LT(distance(), start) << "it flies toward the counter";
  EXPECT_EQ(ui->txtTotalTargetCount, "0/1") << "not counted before it arrives";
  EXPECT_EQ(Played(G::SfxTargetBall), 0);
  EXPECT_GT(board->_counter, 0) << "the turn waits for it";
  // The flight's length is not fixed here: the wait ends when the turn is released, or fails after
  // 960 steps.
  ASSERT_TRUE(harness.RunUntil([&] { return board->_counter == 0; }, 120 * 8));
  EXPECT_EQ(ui->txtTotalTargetCount, "1/1");
  EXPECT_EQ(Played(G::SfxTargetBall), 1);
}

TEST_F(ActiveScene, ABombMarksItsHexagonsShakesAndBlows) {
  // A full range of 2 covers 18 cells around the bomb. At {3, 9}, the last cell of its row, the
  // wall leaves 2 on its own row, 3 on each row next to it and 2 on each row beyond: 2 + 6 + 4 =
  // 12. Rows below the bubbles count too, so empty cells are marked as well.
  struct Case {
    Cell bomb;
    int range;
    std::size_t marks;
    std::string_view sound;
  };
  // Row 3 is odd (ten cells): the triple bomb at its ninth cell marks no cell past the wall.
  const std::vector<Case> cases = {{{3, 7}, 1, 6, G::SfxExplosion1}, {{3, 9}, 2, 12, G::SfxExplosion2}};
  for (const Case& c : cases) {
    Publish(events::Blast{c.bomb, At(c.bomb), c.range, 0.0f});
    harness.Steps(2);
    EXPECT_EQ(Showing(ActiveBubblesPresenter::kHexMark).size(), c.marks) << c.range;
    EXPECT_EQ(Played(c.sound), 0) << "not before its shake";
    harness.RunFor(T::kBombShake + 0.02);
    EXPECT_EQ(Played(c.sound), 1) << c.range;
    EXPECT_EQ(Showing(ActiveBubblesPresenter::kShockwave).size(), 1u) << c.range;
    // Both bombs go off in the same scene, so the first one's marks and shockwave must be gone
    // before the second one's are counted.
    harness.RunFor(1.0);
    EXPECT_TRUE(Showing(ActiveBubblesPresenter::kHexMark).empty()) << "the marks fade away";
  }
}

TEST_F(ActiveScene, TheOtherReactionsShowAndSoundWhenTheyStrike) {
  // A strikesAfter of zero means the reaction strikes within the first two steps, so there is no
  // silence to check beforehand.
  struct Case {
    const char* name;
    GameEvent event;
    double strikesAfter;
    std::string_view sound;
    const char* picture;
  };
  // All the positions are read while the table is built, before any event is published, so a later
  // case does not depend on the bubble at {3, 5} surviving an earlier one.
  const std::vector<Case> cases = {
      {"lightning", events::LightningRow{{3, 5}, At({3, 5}), 0.0f}, T::kLightningShake, G::SfxLightning,
       ActiveBubblesPresenter::kLightning},
      {"plus-three", events::ShotsAdded{At({3, 5}), 3, 22, 0.0f}, 0.0, G::SfxRainbow,
       ActiveBubblesPresenter::kSparkle},
      {"flower", events::FlowerBloom{{3, 5}, At({3, 5}), BubbleColor::Red, 0.0f}, 0.0, G::SfxRainbowFlower,
       ActiveBubblesPresenter::kFlower},
  };
  for (const Case& c : cases) {
    Publish(c.event);
    harness.Steps(2);
    if (c.strikesAfter > 0.0) {
      EXPECT_EQ(Played(c.sound), 0) << c.name << ": not before it strikes";
      harness.RunFor(c.strikesAfter);
    }
    EXPECT_EQ(Played(c.sound), 1) << c.name;
    // The picture may be drawn as a sprite or as a line, as the lightning's beam is, and either
    // will do.
    EXPECT_TRUE(!Showing(c.picture).empty() || LinesShowing(c.picture) > 0) << c.name;
    harness.RunFor(1.0);
  }
  EXPECT_EQ(harness.Ui()->txtTotalBallCount, "22") << "the three shots are on the counter";
}

TEST_F(ActiveScene, AWarpFadesIntoItsNewColour) {
  const Cell warp{3, 4};
  // The same bubble is followed throughout: a warp is recoloured in place, not replaced by a new
  // bubble.
  BaseBubble* bubble = board->BubbleAt(warp);
  ASSERT_NE(bubble, nullptr);
  Publish(events::WarpRecolored{warp, BubbleColor::Blue});
  harness.Steps(2);
  // Colour and type change at once, while the picture is still fading, so the data runs ahead of
  // what is shown.
  EXPECT_EQ(bubble->GetColor(), BubbleColor::Blue);
  EXPECT_EQ(bubble->GetDataType(), BubbleType::Color) << "it counts as a colour bubble";
  harness.RunFor(T::kWarpFade * 0.9);
  EXPECT_LT(bubble->Avatar->Alpha(), 0.3f) << "fading out";
  // This brings the total to 2.1 fade lengths, enough for one fade out, one fade in and a small
  // margin.
  harness.RunFor(T::kWarpFade * 1.2);
  EXPECT_EQ(bubble->Avatar->TextureName(), "bubble/Warp/Blue");
  EXPECT_GT(bubble->Avatar->Alpha(), 0.9f) << "back in its new colour";
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// The level's only target, freed by a ball flying through it: the level is won once the
// creature has reached the counter, and not before.
TEST(ActiveBubblesScene, TheLastTargetWinsOnlyOnceItsCreatureHasReachedTheCounter) {
  ScopedDataFolder folder;
  DataController::StartUp();
  GameHarness harness;
  XMLLevel level = ColourRows(2, 10);
  level.Rows = 3;
  // Column 5 is the middle of row 2, in line with the shot at angle zero.
  level.Tiles.push_back({static_cast<int>(BubbleType::Target), 0, 2, 5});
  harness.OpenText(WriteLevelDocument(level), {1, 4});
  ASSERT_TRUE(harness.WaitForStage());
  EXPECT_EQ(harness.Ui()->txtTotalTargetCount, "0/1");
  harness.Tap(TouchPad::ScreenPointForAngle(0.0f));
  ASSERT_TRUE(harness.RunUntil([&] { return !harness.EndGames().empty(); }, 120 * 20));
  EXPECT_EQ(harness.EndGames().front().state, GameState::Win);
  // Stays at -1 until the sound is found, and then keeps the step of the first one.
  long long arrived = -1;
  for (const HarnessSound& sound : harness.Sounds())
    if (sound.request.clip == G::SfxTargetBall && arrived < 0) arrived = sound.step;
  // Has to stop the test here: a leftover -1 would pass the comparison below as if the creature
  // had arrived early.
  ASSERT_GE(arrived, 0) << "the creature reached the counter";
  EXPECT_LT(arrived, harness.EndGames().front().step) << "the win waits for it";
  EXPECT_EQ(harness.Ui()->txtTotalTargetCount, "1/1");
  EXPECT_TRUE(harness.Board().empty()) << "the rest fell";
}

}  // namespace
}  // namespace game_test
