// What the game scene shows and plays of the obstacle bubbles' reactions as their events come due:
// the pictures on the board and the sounds asked of the audio service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_color_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/obstacle_looks.hpp"
#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game_scene_fixture.hpp"
#include "rules/kinds/obstacles.hpp"
#include "ui/sound/game_sfx_controller.hpp"

namespace game_test {
namespace {
using G = GameSfxController;

// Colour rows with the obstacles in the lowest: ice, brick, iron, colour ice, magic brick, fragile (columns 1
// to 9).
XMLLevel ObstacleRow() {
  XMLLevel level = ColourRows(3, 20);
  // ColourRows(3) fills rows 0 to 2; the obstacles go into row 3, so the level must be four rows
  // high to hold them.
  level.Rows = 4;
  // Each entry is id, colour and column, with the row fixed at 3: {21, 2, 7} is the colour ice in
  // column 7 with blue under its shell. The tests address these cells by number, so moving one
  // here means changing them too.
  const int kinds[][3] = {{5, 0, 1}, {2, 0, 3}, {6, 0, 5}, {21, 2, 7}, {1, 0, 9}, {7, 0, 8}};
  for (const auto& [id, color, column] : kinds) level.Tiles.push_back({id, color, 3, column});
  return level;
}

struct ObstacleScene : GameScene {
  void SetUp() override {
    GameScene::SetUp();
    Play(ObstacleRow());
  }
  void Publish(GameEvent event) { PublishGameEvent(std::move(event)); }
  // The cell must hold a bubble, as the result of At is used unchecked; an empty cell such as the
  // ball's resting place cannot be asked for.
  BoardPoint PointAt(Cell cell) {
    const eng::Vec2 p = At(cell.row, cell.column)->GetNode().LocalPosition();
    return {p.x, p.y};
  }
  // Takes the kind and position from the bubble as it stands now, so it has to be called while the
  // bubble is still in its cell. The colour is None unless given, and the delay is zero.
  events::Reacted Reacting(Cell cell, Reaction what, int stage, BubbleColor color = BubbleColor::None) {
    const BaseBubble* bubble = At(cell.row, cell.column);
    return {cell, bubble->GetDataType(), color, what, stage, PointAt(cell), {}, 0.0f};
  }
  std::vector<eng::SpriteRenderer*> Showing(const std::string& picture) {
    std::vector<eng::SpriteRenderer*> all, found;
    Board().spawnField->GetComponentsInChildren(all);
    // A hidden node keeps the name of its picture, so the name alone would also count a shell that
    // has been broken off.
    for (eng::SpriteRenderer* s : all)
      if (s->TextureName() == picture && s->GetNode().ActiveInHierarchy()) found.push_back(s);
    return found;
  }
  // Bursts of `picture` playing on the board.
  int Bursts(const std::string& picture) {
    std::vector<eng::ParticleBurst*> all;
    Board().spawnField->GetComponentsInChildren(all);
    int n = 0;
    for (eng::ParticleBurst* b : all)
      n += b->GetNode().ActiveInHierarchy() && b->Settings().texture == picture;
    return n;
  }
  // Counts from the start of the scene, so a test has to compare the number before and after its
  // own event.
  int Played(std::string_view clip) const {
    int n = 0;
    for (const HarnessSound& sound : harness.Sounds()) n += sound.request.clip == clip;
    return n;
  }
};

TEST_F(ObstacleScene, IceAndBrickShowEachCrackAndThrowShardsOrChips) {
  const struct {
    Cell cell;
    BubbleType type;
    const char* bits;
  } rows[] = {{{3, 1}, BubbleType::Ice, "fx/ice_shard"}, {{3, 3}, BubbleType::Brick, "fx/brick_chip"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(BubbleTypeName(row.type));
    BaseBubble* bubble = At(row.cell.row, row.cell.column);
    ASSERT_EQ(bubble->GetDataType(), row.type);
    EXPECT_EQ(bubble->Avatar->TextureName(), "bubble/" + std::string(BubbleTypeName(row.type)));
    // The stage is part of the picture's name, so stage 1 must show the picture ending in /crack1,
    // and so on up to the last crack, with bits thrown at each.
    for (int crack = 1; crack <= ObstacleLimits::kCrackHits; ++crack) {
      Publish(Reacting(row.cell, Reaction::Cracked, crack));
      harness.Steps(2);
      EXPECT_EQ(bubble->Avatar->TextureName(),
                "bubble/" + std::string(BubbleTypeName(row.type)) + "/crack" + std::to_string(crack));
      EXPECT_GT(Bursts(row.bits), 0);
    }
  }
}

TEST_F(ObstacleScene, AColourIceLosesItsShellAndARecycledOneHasItAgain) {
  BaseBubble* ice = At(3, 7);
  ASSERT_EQ(ice->GetDataType(), BubbleType::ColorIce);
  EXPECT_EQ(Showing(kIceShellPicture).size(), 1u);
  EXPECT_EQ(ice->Avatar->TextureName(),
            BubbleColorHelper::Instance()->GetBubbleColorSprite(BubbleColor::Blue))
      << "its colour shows under the shell";
  Publish(Reacting({3, 7}, Reaction::ShellBroken, 1));
  harness.Steps(2);
  EXPECT_TRUE(Showing(kIceShellPicture).empty());
  EXPECT_GT(Bursts("fx/ice_shard"), 0);
  // Back in its pool and out again: whole.
  eng::Node& node = ice->GetNode();
  // The node goes back with its shell broken off. Unless the shell is restored on the way, the
  // next colour ice taken from the pool could appear without one.
  eng::Pools().Recycle(node);
  eng::Node* again = Board().SpawnPooled("ColorIce", Board().spawnField);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->Find(kIceShell)->ActiveInHierarchy());
}

TEST_F(ObstacleScene, AMagicBrickShowsTheColourTheRulesHidInIt) {
  BaseBubble* brick = At(3, 9);
  ASSERT_EQ(brick->GetDataType(), BubbleType::MagicBrick);
  EXPECT_EQ(brick->Avatar->TextureName(), "bubble/MagicBrick");
  // The level gives the brick no colour to show; the green arrives with the event, so the picture
  // must follow the rules' choice.
  Publish(Reacting({3, 9}, Reaction::Revealed, 1, BubbleColor::Green));
  harness.Steps(2);
  EXPECT_EQ(brick->Avatar->TextureName(),
            BubbleColorHelper::Instance()->GetBubbleColorSprite(BubbleColor::Green));
  // The bubble's data changes along with its picture; otherwise it would look like a green bubble
  // but still count as a brick.
  EXPECT_EQ(brick->GetDataType(), BubbleType::Color);
  EXPECT_EQ(brick->GetColor(), BubbleColor::Green);
  EXPECT_GT(Bursts("fx/star"), 0);
}

TEST_F(ObstacleScene, TheIronSwallowsACopyOfTheBallWhileTheTurnWaits) {
  const Cell iron{3, 5};
  const Cell rest{4, 5};
  // Starts 52 below the iron, so the check further down that the ball is level with the iron
  // proves that it moved.
  const BoardPoint from{PointAt(iron).x, PointAt(iron).y - 52.0f};
  // The reaction below carries no colour, so the orange of the copy has to come from this landing,
  // which is why it is published first.
  Publish(events::Landed{rest, BubbleType::Color, BubbleColor::Orange, 0.0f});
  events::Reacted swallow = Reacting(iron, Reaction::Swallowed, 1);
  swallow.from = from;
  Publish(swallow);
  harness.Steps(2);
  const std::string orange = BubbleColorHelper::Instance()->GetBubbleColorSprite(BubbleColor::Orange);
  const auto swallowed = [&] {
    std::vector<eng::SpriteRenderer*> found;
    // The picture alone is not enough, since an ordinary orange bubble on the board uses the same
    // one; the node's name tells the copy apart.
    for (eng::SpriteRenderer* s : Showing(orange))
      if (s->GetNode().Name() == "SwallowedBall") found.push_back(s);
    return found;
  };
  std::vector<eng::SpriteRenderer*> ball = swallowed();
  ASSERT_EQ(ball.size(), 1u) << "the swallowed ball, in its colour";
  // The counter holds the turn while it is above zero. It must be back at 0 once the ball is gone,
  // or the turn would go on waiting.
  EXPECT_GT(Board()._counter, 0) << "the turn waits for the swallow";
  EXPECT_GT(Bursts("fx/glint"), 0);
  EXPECT_LT(At(iron.row, iron.column)->Avatar->Alpha(), 1.0f) << "the glint shows in its place";
  harness.RunFor(0.45);
  // Gathered again instead of reusing the old pointers, because the copy is removed at some point
  // during the swallow.
  ball = swallowed();
  ASSERT_EQ(ball.size(), 1u);
  EXPECT_NEAR(ball[0]->GetNode().LocalPosition().x, PointAt(iron).x, 1.0f);
  EXPECT_NEAR(ball[0]->GetNode().LocalPosition().y, PointAt(iron).y, 1.0f) << "it slid into the iron";
  EXPECT_LT(ball[0]->GetColor().r, 0.9f) << "greying";
  // Comes on top of the 0.45 s already waited, so the whole swallow is over whatever its length.
  harness.RunFor(ObstacleTiming::kSwallow);
  EXPECT_TRUE(swallowed().empty()) << "gone";
  EXPECT_EQ(Board()._counter, 0);
  EXPECT_FLOAT_EQ(At(iron.row, iron.column)->Avatar->Alpha(), 1.0f);
}

TEST_F(ObstacleScene, EachKindBurstsItsOwnWayAndTheReactionsPlayTheirSounds) {
  const struct {
    Cell cell;
    const char* bits;
  } pops[] = {
      {{3, 1}, "fx/ice_shard"}, {{3, 3}, "fx/brick_chip"}, {{3, 5}, "fx/glint"}, {{3, 8}, "fx/soap_drop"}};
  for (const auto& pop : pops) {
    SCOPED_TRACE(pop.bits);
    const int before = Bursts(pop.bits);
    // Read before the event goes out, since the pop takes the bubble away from its cell.
    const BaseBubble* bubble = At(pop.cell.row, pop.cell.column);
    Publish(events::Popped{pop.cell, bubble->GetDataType(), bubble->GetColor(), PointAt(pop.cell), 0.0f});
    harness.Steps(2);
    EXPECT_GT(Bursts(pop.bits), before);
  }
  const struct {
    // The variant picks the clip from a cue's set, so IceCrack with 1 plays SfxIceCracks[1]; cues
    // with a single clip are given -1.
    SoundCue cue;
    int variant;
    std::string clip;
  } sounds[] = {{SoundCue::IceCrack, 0, G::SfxIceCracks[0]},
                {SoundCue::IceCrack, 1, G::SfxIceCracks[1]},
                {SoundCue::BrickCrack, 1, G::SfxBrickCracks[1]},
                {SoundCue::Metal, -1, std::string(G::SfxMetal)},
                {SoundCue::MetalVanish, -1, std::string(G::SfxMetalVanish)},
                {SoundCue::MagicBrick, -1, std::string(G::SfxMagicBrick)}};
  for (const auto& sound : sounds) {
    SCOPED_TRACE(sound.clip);
    const int before = Played(sound.clip);
    Publish(events::Sound{sound.cue, sound.variant});
    harness.Steps(2);
    EXPECT_EQ(Played(sound.clip), before + 1);
  }
  // A fragile burst may play any of the three bubble clips, so their sum is compared: it rises by
  // exactly one whichever is chosen.
  const int bursts = Played(G::SfxBubbles[0]) + Played(G::SfxBubbles[1]) + Played(G::SfxBubbles[2]);
  Publish(events::Sound{SoundCue::FragileBurst});
  harness.Steps(2);
  EXPECT_EQ(Played(G::SfxBubbles[0]) + Played(G::SfxBubbles[1]) + Played(G::SfxBubbles[2]), bursts + 1);
}

}  // namespace
}  // namespace game_test
