// The obstacle bubbles on the rules alone: ice and brick cracking, the iron swallowing, colour ice
// needing two pops, the magic brick showing its colour, the fragile bubble bursting in flight, and
// a board of obstacles always coming to an end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/bubble_kinds.hpp"
#include "rules/kind_board.hpp"
#include "rules/kinds/kind_behaviour.hpp"
#include "rules/kinds/obstacles.hpp"

namespace {

// Tests the obstacle bubbles in two ways. Most tests draw a small board, fire a ball at it and
// read back the published events, the board and the score; one calls the kinds' OnHit hooks
// directly, with a context that records their requests and bubbles that belong to no board. The
// helpers that pick out reactions, pops and sounds read the events the game has kept. FireAt
// clears those before it shoots, so the helpers describe the latest shot, and anything needed from
// an earlier one must be read before firing again.
std::vector<events::Reacted> Reactions(const Played& game, Reaction what) {
  std::vector<events::Reacted> out;
  for (const events::Reacted& r : game.All<events::Reacted>())
    if (r.what == what) out.push_back(r);
  return out;
}

// Matches the type carried by the event, not what hangs on the board now, so it also finds bubbles
// that are already gone.
std::vector<events::Popped> PoppedOf(const Played& game, BubbleType type) {
  std::vector<events::Popped> out;
  for (const events::Popped& p : game.All<events::Popped>())
    if (p.type == type) out.push_back(p);
  return out;
}

int SoundsOf(const Played& game, SoundCue cue) {
  const std::vector<events::Sound> sounds = game.All<events::Sound>();
  return static_cast<int>(
      std::count_if(sounds.begin(), sounds.end(), [cue](const events::Sound& s) { return s.cue == cue; }));
}

TEST(ObstacleKinds, OneBallCracksBothIceBubblesItRestsBesideAndIsUsedUp) {
  Played game(Board({"RRRRRRRRRRR", ".....II...."}));
  // A cell in an even row touches columns c-1 and c of the odd row above, so a ball in {2, 6}
  // rests against {1, 5} and {1, 6}, the two ice bubbles.
  const LevelRules::ShotReport report = game.FireAt({2, 6});
  const std::vector<events::Reacted> cracks = Reactions(game, Reaction::Cracked);
  ASSERT_EQ(cracks.size(), 2u);
  EXPECT_EQ(cracks[0].cell, (Cell{1, 5}));
  EXPECT_EQ(cracks[1].cell, (Cell{1, 6}));
  EXPECT_EQ(cracks[0].stage, 1);
  EXPECT_EQ(Reactions(game, Reaction::BallUsed).size(), 1u) << "one ball, used once";
  EXPECT_FALSE(game.Has({2, 6})) << "the ball does not hang";
  EXPECT_TRUE(game.Has({1, 5}));
  EXPECT_TRUE(game.Has({1, 6}));
  EXPECT_EQ(report.popped, 0);
  EXPECT_EQ(SoundsOf(game, SoundCue::IceCrack), 2);
  // The second ball breaks both, and breaking scores nothing.
  const int score = game.rules.Score();
  // The same cell can be aimed at again because the first ball was used up and left it empty.
  game.FireAt({2, 6});
  EXPECT_EQ(PoppedOf(game, BubbleType::Ice).size(), 2u);
  EXPECT_FALSE(game.Has({1, 5}));
  EXPECT_FALSE(game.Has({1, 6}));
  EXPECT_EQ(game.rules.Score(), score);
}

// What an obstacle asked of the shot, for the kinds' hooks on their own.
struct Recorded : KindContext {
  bool IsHanging(const BoardBubble&) const override { return false; }
  BoardPoint PointOf(Cell) const override { return {}; }
  // A fixed hit time, so a test can tell that a destruction was stamped with the moment of the
  // hit: it must be recorded as 0.5.
  float HitTime() const override { return 0.5f; }
  void Destroy(BoardBubble&, float time) override { destroyedAt.push_back(time); }
  void UseBall(const ShotBall& ball, float, bool pops) override { used.push_back({ball.serial, pops}); }
  // Keeps the latest time asked for, so a shorter hold requested afterwards cannot cut a longer
  // one.
  void HoldTurn(float until) override { heldUntil = std::max(heldUntil, until); }
  void PlainReset() override { plain = true; }
  void Publish(GameEvent event) override { published.push_back(std::move(event)); }
  BubbleColor ColorOnStage() override { return BubbleColor::Green; }

  int Reactions(Reaction what) const {
    return static_cast<int>(std::count_if(published.begin(), published.end(), [what](const GameEvent& e) {
      const auto* r = std::get_if<events::Reacted>(&e);
      return r && r->what == what;
    }));
  }
  std::vector<float> destroyedAt;
  std::vector<std::pair<int, bool>> used;
  float heldUntil = 0.0f;
  bool plain = false;
  std::vector<GameEvent> published;
};

// A bubble with a type but no place on a board, enough to be passed to a hook as the obstacle or
// as the ball.
struct Loose : BoardBubble {
  explicit Loose(BubbleType type) { SetType(type); }
  eng::Vec2 WorldPosition() const override { return {}; }
};

TEST(ObstacleKinds, TheSameBallCracksAnIceBubbleOnceAndABrickOnlyForABallTheCannonShoots) {
  Recorded context;
  Loose ice(BubbleType::Ice);
  Loose ball(BubbleType::Color);
  const auto behaviour = KindOf(BubbleType::Ice).make();
  // The number beside the ball is its serial, which is how ice tells one shot from another. Ball 7
  // cracks it and returns true, ball 7 again returns false and adds no crack, and ball 8 makes the
  // second crack and destroys it.
  EXPECT_TRUE(behaviour->OnHit(context, ice, {ball, 7}));
  EXPECT_FALSE(behaviour->OnHit(context, ice, {ball, 7}))
      << "the same ball again: no crack, the ball carries on";
  EXPECT_EQ(context.Reactions(Reaction::Cracked), 1);
  EXPECT_TRUE(context.destroyedAt.empty());
  EXPECT_TRUE(behaviour->OnHit(context, ice, {ball, 8}));
  EXPECT_EQ(context.Reactions(Reaction::Cracked), 2);
  EXPECT_EQ(context.destroyedAt, std::vector<float>{0.5f}) << "the second ball breaks it";

  Recorded bricks;
  Loose brick(BubbleType::Brick);
  Loose hanging(BubbleType::Target);
  const auto wall = KindOf(BubbleType::Brick).make();
  // The refused hit must not count as a crack: the brick is destroyed once after the two accepted
  // hits that follow, both with serial 2.
  EXPECT_FALSE(wall->OnHit(bricks, brick, {hanging, 1})) << "a hanging kind passed to it";
  EXPECT_TRUE(wall->OnHit(bricks, brick, {ball, 2}));
  EXPECT_TRUE(wall->OnHit(bricks, brick, {ball, 2})) << "the brick keeps no record of its hitters";
  EXPECT_EQ(bricks.destroyedAt.size(), 1u);
}

TEST(ObstacleKinds, AnIronBubbleSwallowsEveryBallBesideItAndGoesAfterTheThirdSwallowEnds) {
  // Red beside the iron: the ball would pop a cluster of three, but the iron has it first.
  Played game(Board({"RRRRRRRRRRR", "RR...N.....", "N.........."}));
  // The limit comes from ObstacleLimits, so the loop follows a change to it; each pass fires into
  // the same cell, which stays free because the ball is swallowed.
  for (int swallow = 1; swallow <= ObstacleLimits::kSwallows; ++swallow) {
    SCOPED_TRACE(swallow);
    const int shots = game.rules.ShotsLeft();
    const LevelRules::ShotReport report = game.FireAt({2, 1});
    EXPECT_EQ(game.rules.ShotsLeft(), shots - 1) << "the turn ends";
    // The iron itself is the one bubble popped, and only on the last swallow; the balls it takes
    // are not counted.
    EXPECT_EQ(report.popped, swallow == ObstacleLimits::kSwallows ? 1 : 0);
    EXPECT_FALSE(game.Has({2, 1})) << "swallowed, not hung";
    const std::vector<events::Reacted> swallowed = Reactions(game, Reaction::Swallowed);
    ASSERT_EQ(swallowed.size(), 1u);
    // The ball in {2, 1} touches the iron in {2, 0} but not the one in {1, 5}, so a single swallow
    // is expected.
    EXPECT_EQ(swallowed[0].cell, (Cell{2, 0}));
    EXPECT_EQ(swallowed[0].stage, swallow);
    EXPECT_TRUE(Reactions(game, Reaction::BallUsed).empty()) << "the iron shows where the ball goes";
    EXPECT_EQ(SoundsOf(game, SoundCue::Metal), 1);
    EXPECT_TRUE(game.Has({1, 0})) << "no cluster popped";
    EXPECT_GE(game.rules.TurnHeldUntil(), swallowed[0].time + ObstacleTiming::kSwallow);
  }
  EXPECT_FALSE(game.Has({2, 0}));
  const std::vector<events::Popped> gone = PoppedOf(game, BubbleType::Iron);
  ASSERT_EQ(gone.size(), 1u);
  // The kept events are still those of the last pass, so this is the time of the final swallow,
  // from which the iron's vanishing is measured.
  const float swallowedAt = Reactions(game, Reaction::Swallowed)[0].time;
  EXPECT_FLOAT_EQ(gone[0].time, swallowedAt + ObstacleTiming::kSwallow + ObstacleTiming::kIronVanishDelay)
      << "after the swallow ends";
  EXPECT_EQ(SoundsOf(game, SoundCue::MetalVanish), 1);
  EXPECT_GE(game.rules.TurnHeldUntil(), gone[0].time);
}

TEST(ObstacleKinds, AColourIceBubbleLosesItsShellInOnePopAndGoesInTheNext) {
  Played game(Board({"rr"}));
  // The ball rests under both ice bubbles and makes a cluster of three with them. This first pop
  // takes the two shells and the ball but leaves the ice bubbles hanging.
  game.FireAt({1, 0});
  const std::vector<events::Reacted> shells = Reactions(game, Reaction::ShellBroken);
  ASSERT_EQ(shells.size(), 2u);
  EXPECT_TRUE(PoppedOf(game, BubbleType::ColorIce).empty());
  EXPECT_TRUE(game.Has({0, 0}));
  EXPECT_TRUE(game.Has({0, 1}));
  EXPECT_FALSE(game.Has({1, 0})) << "the ball popped with its cluster";
  const int score = game.rules.Score();
  game.FireAt({1, 0});
  // The pops are still reported as ColorIce, although the shells went with the shot before.
  EXPECT_EQ(PoppedOf(game, BubbleType::ColorIce).size(), 2u);
  EXPECT_TRUE(Reactions(game, Reaction::ShellBroken).empty());
  EXPECT_FALSE(game.Has({0, 0}));
  EXPECT_GT(game.rules.Score(), score) << "colour ice scores as a colour bubble";
  EXPECT_EQ(game.rules.State(), GameState::Win);
}

TEST(ObstacleKinds, AMagicBrickTakesAColourOnStageAndShowsItToABallRestingBesideIt) {
  // Its colour is drawn from the colours laid out before it: here only red.
  Played game(Board({"RRRRRRRRRRR", "KKKKKKKKKK", "M.........."}));
  ASSERT_EQ(game.At({2, 0})->color, BubbleColor::Red);
  // The cannon must load red as well, or the ball would not match the brick and the check for a
  // cluster of two would prove nothing.
  ASSERT_EQ(game.rules.Loaded()->color, BubbleColor::Red);
  game.FireAt({3, 0});
  const std::vector<events::Reacted> shown = Reactions(game, Reaction::Revealed);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].cell, (Cell{2, 0}));
  EXPECT_EQ(SoundsOf(game, SoundCue::MagicBrick), 1);
  EXPECT_EQ(game.At({2, 0})->type, BubbleType::Color) << "a plain colour bubble from now on";
  EXPECT_TRUE(game.Has({3, 0})) << "a cluster of two: the ball hangs";
}

TEST(ObstacleKinds, AMagicBrickJoinsTheLandingBallsClusterAndShowsItsColourBeforeItBursts) {
  Played game(Board({"KKKKRRRKKKK", "KKKKKMKKKK"}));
  // The ball touches the magic brick in {1, 5}, which touches the reds in {0, 5} and {0, 6}, and
  // they lead on to {0, 4}: a cluster of five that holds together only through the magic brick.
  game.FireAt({2, 5});
  const std::vector<events::Reacted> shown = Reactions(game, Reaction::Revealed);
  ASSERT_EQ(shown.size(), 1u);
  const std::vector<events::Popped> brick = PoppedOf(game, BubbleType::MagicBrick);
  ASSERT_EQ(brick.size(), 1u);
  EXPECT_EQ(brick[0].cell, (Cell{1, 5}));
  EXPECT_FLOAT_EQ(brick[0].time - shown[0].time, ObstacleTiming::kMagicHold);
  EXPECT_FALSE(game.Has({0, 5})) << "the reds popped with it";
  // The brick beside the ball met it as its cluster began to pop, and took a crack: told before
  // the pops, so the scene shows it then.
  EXPECT_EQ(Reactions(game, Reaction::Cracked).size(), 1u);
  // Gives the position of the first matching event, or the number of events if none matches. The
  // size checks above make sure that both a crack and a pop exist, so the comparison cannot pass
  // on a missing one.
  const auto first = [&](auto is) {
    return std::find_if(game.seen.begin(), game.seen.end(), is) - game.seen.begin();
  };
  EXPECT_LT(first([](const GameEvent& e) {
              const auto* r = std::get_if<events::Reacted>(&e);
              return r && r->what == Reaction::Cracked;
            }),
            first([](const GameEvent& e) { return std::holds_alternative<events::Popped>(e); }));
  EXPECT_GE(game.rules.TurnHeldUntil(), brick[0].time);
}

TEST(ObstacleKinds, AFragileBubbleBurstsAsTheBallFliesThroughAndTheBallFliesOn) {
  Played game(Board({"RRRRRRRRRRR", "RRRRRRRRRR", ".....O....."}));
  // Fired straight up rather than through FireAt, because the flight through {2, 5} is what
  // matters; the events must then be dispatched by hand.
  const LevelRules::ShotReport report = game.rules.Fire(0.0f);
  game.stream.Dispatch();
  const std::vector<events::Popped> burst = PoppedOf(game, BubbleType::Bubble);
  ASSERT_EQ(burst.size(), 1u);
  EXPECT_EQ(burst[0].cell, (Cell{2, 5}));
  const std::vector<events::Landed> landed = game.All<events::Landed>();
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_LT(burst[0].time, landed[0].time) << "on the way";
  ASSERT_TRUE(report.cell.has_value());
  EXPECT_EQ(report.cell->row, 2) << "it came to rest against the row above";
  EXPECT_EQ(SoundsOf(game, SoundCue::FragileBurst), 1);
  const std::vector<events::Scored> scored = game.All<events::Scored>();
  // The shot may score for other bubbles, so only a score with both the place and the time of the
  // burst counts as a failure.
  EXPECT_TRUE(std::none_of(scored.begin(), scored.end(), [&](const events::Scored& s) {
    return s.at == burst[0].at && s.time == burst[0].time;
  })) << "the fragile bubble scores nothing";
}

TEST(ObstacleKinds, EveryShotWearsABoardOfObstaclesDownUntilItIsCleared) {
  // Every obstacle in reach of straight shots; a little colour ice so the cannon has a colour.
  Played game(Board({"RKIN.OMNIKr", "KIONMKIrKI", "NIKOrMNKIO"}, 80));
  int fired = 0;
  // The cap ends the loop if the board never wears down; the state is then still Playing and the
  // check for a win fails.
  while (game.rules.State() == GameState::Playing && fired < 200) {
    const std::optional<float> aim = AimBeside(game.rules);
    // Leaves the test before the empty aim would be dereferenced below.
    ASSERT_TRUE(aim.has_value()) << "nothing in reach";
    game.rules.Fire(*aim);
    ++fired;
  }
  EXPECT_EQ(game.rules.State(), GameState::Win)
      << "after " << fired << " shots, " << game.rules.Bubbles().size() << " bubbles left";
}

}  // namespace
