// The active bubbles on the rules alone: what each does to the board, how they set each other off,
// and that a level full of them always comes to an end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "levels/xml_level.hpp"
#include "rules/event_stream.hpp"
#include "rules/kind_board.hpp"
#include "rules/kinds/active_board.hpp"
#include "rules/kinds/active_reactions.hpp"
#include "rules/level_rules.hpp"

namespace {

TEST(ActiveKinds, ATargetFreedInFlightDoesNotStopTheBall) {
  // The target hangs in the middle of the lowest row; a straight shot flies through it and lands
  // under the bubble above it.
  Played game(Board({"RRRRBBBBRRR", "GGGGBGGGGG", ".....T....."}));
  ASSERT_EQ(game.rules.TargetsLeft(), 1);
  const std::optional<float> through = AimAt(game.rules, {2, 5});
  ASSERT_FALSE(through.has_value()) << "the target's own cell is taken";
  const LevelRules::ShotReport report = game.rules.Fire(0.0f);
  game.stream.Dispatch();
  ASSERT_TRUE(report.cell.has_value());
  EXPECT_LE(report.cell->row, 2) << "the ball flew on past the target's row";
  const std::vector<events::TargetFreed> freed = game.All<events::TargetFreed>();
  ASSERT_EQ(freed.size(), 1u);
  EXPECT_EQ(freed[0].cell, (Cell{2, 5}));
  const std::vector<events::Landed> landed = game.All<events::Landed>();
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_LT(freed[0].time, landed[0].time) << "freed on the way, before the ball came to rest";
  EXPECT_EQ(freed[0].left, 0);
  EXPECT_EQ(game.rules.TargetsLeft(), 0);
}

// An aim whose shot frees the target in `cell`, after the shots `before`.
std::optional<float> AimFreeing(const XMLLevel& level, const std::vector<float>& before, Cell cell) {
  for (float angle = -74.0f; angle <= 74.0f; angle += 0.5f) {
    Played game(level);
    for (float first : before) game.rules.Fire(first);
    game.stream.Dispatch();
    game.seen.clear();
    game.rules.Fire(angle);
    game.stream.Dispatch();
    for (const events::TargetFreed& freed : game.All<events::TargetFreed>())
      if (freed.cell == cell) return angle;
  }
  return std::nullopt;
}

TEST(ActiveKinds, TheLastTargetWinsAndTheRestFallScoringAsDrops) {
  const XMLLevel level = Board({"RRRRRRRRRRR", "GBGBGBGBGB", "..T..T....."});
  Played game(level);
  ASSERT_EQ(game.rules.TargetsTotal(), 2);
  // A straight shot frees the first target; the level plays on.
  game.rules.Fire(0.0f);
  EXPECT_EQ(game.rules.TargetsLeft(), 1);
  EXPECT_EQ(game.rules.State(), GameState::Playing);
  const int before = game.rules.Score();
  const int onBoard = static_cast<int>(game.rules.Bubbles().size());
  const std::optional<float> last = AimFreeing(level, {0.0f}, {2, 2});
  ASSERT_TRUE(last.has_value());
  game.stream.Dispatch();
  game.seen.clear();
  game.rules.Fire(*last);
  game.stream.Dispatch();
  EXPECT_EQ(game.rules.TargetsLeft(), 0);
  EXPECT_EQ(game.rules.State(), GameState::Win);
  EXPECT_TRUE(game.rules.Bubbles().empty());
  // Everything left fell, the shot's own ball with it; targets score nothing.
  const int fell = static_cast<int>(game.All<events::Dropped>().size());
  EXPECT_GE(fell, onBoard - 1 - static_cast<int>(game.All<events::Popped>().size()));
  EXPECT_EQ(game.rules.Score() - before,
            200 * fell + 100 * static_cast<int>(game.All<events::Popped>().size()));
}

TEST(ActiveKinds, TheFireBladeSetsOffABombOnItsWay) {
  // Fire at (4,4); the blade climbs (3,4), (2,4)... and meets the bomb at (2,4).
  Played game(Board({"RRRRRRRRRRR", "GGGGGGGGGG", "BBBBbBBBBBB", "YYYYYYYYYY", "....F......"}));
  const LevelRules::ShotReport report = game.FireAt({5, 4});
  const std::vector<events::BladeFlight> blade = game.All<events::BladeFlight>();
  ASSERT_EQ(blade.size(), 1u);
  EXPECT_EQ(blade[0].cell, (Cell{4, 4}));
  EXPECT_EQ(blade[0].steps, 5) << "rows 3 to 0, then the first cell above the top";
  const std::vector<events::Blast> blasts = game.All<events::Blast>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].cell, (Cell{2, 4}));
  EXPECT_NEAR(blasts[0].time, blade[0].time + 2 * ActiveTiming::kBladeStep, 1e-4f) << "two rows up";
  // The blast took the bomb's neighbours beside the column too.
  EXPECT_FALSE(game.Has({2, 3}));
  EXPECT_FALSE(game.Has({2, 5}));
  EXPECT_TRUE(game.Has({2, 7})) << "out of the blast's reach";
  EXPECT_FALSE(game.Has({4, 4})) << "the fire bubble is gone once its blade has passed the top";
  EXPECT_FALSE(report.cell && game.Has(*report.cell)) << "the fire took the ball";
  bool burst = false;
  for (const events::Reacted& r : game.All<events::Reacted>())
    burst = burst || (r.what == Reaction::BallUsed && report.cell && r.cell == *report.cell);
  EXPECT_TRUE(burst) << "the ball bursts where it rests";
  EXPECT_GE(game.rules.TurnHeldUntil(),
            blade[0].time + static_cast<float>(blade[0].steps) * ActiveTiming::kBladeStep)
      << "the turn waits for the blade";
}

TEST(ActiveKinds, ABombSetOffByAnotherEffectBlastsOnceInTheSameTurn) {
  // The ball hits the lightning; its row holds the bomb, which goes off after the lightning's
  // shake, and the board it clears is judged only after that.
  Played game(Board({"...........", "..........", "GGGbGGGGGL."}, 10));
  const int shots = game.rules.ShotsLeft();
  game.FireAt({3, 9});
  const std::vector<events::Blast> blasts = game.All<events::Blast>();
  ASSERT_EQ(blasts.size(), 1u);
  const std::vector<events::LightningRow> lightning = game.All<events::LightningRow>();
  ASSERT_EQ(lightning.size(), 1u);
  EXPECT_NEAR(blasts[0].time, lightning[0].time + ActiveTiming::kLightningShake, 1e-4f)
      << "the bomb goes off when the lightning strikes";
  EXPECT_EQ(game.rules.ShotsLeft(), shots - 1) << "one shot, one turn";
  EXPECT_EQ(game.rules.State(), GameState::Win) << "the turn ended after the chain had cleared the board";
}

TEST(ActiveKinds, APlusThreeTakenByABlastStillGivesThreeShots) {
  Played game(Board({"RRRRRRRRRRR", "GGGGGGGGGG", "BBBBPbBBBBB"}));
  const int shots = game.rules.ShotsLeft();
  game.FireAt({3, 4});  // under the bomb (and beside the plus-three)
  const std::vector<events::ShotsAdded> added = game.All<events::ShotsAdded>();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].count, 3);
  EXPECT_EQ(game.rules.ShotsLeft(), shots - 1 + 3);
  EXPECT_EQ(added[0].shotsLeft, game.rules.ShotsLeft());
}

TEST(ActiveKinds, ALightningClearsItsWholeRowAndFreesATargetInIt) {
  Played game(Board({"RRRRRRRRRRT", "GGGGGGGGGG", "BTBBBBBBBLB"}));
  game.FireAt({3, 8});
  for (int column = 0; column < 11; ++column) EXPECT_FALSE(game.Has({2, column})) << column;
  EXPECT_TRUE(game.Has({1, 4})) << "the row above stays";
  EXPECT_EQ(game.rules.TargetsLeft(), 1) << "the one in the row went, the one above did not";
  EXPECT_EQ(game.rules.State(), GameState::Playing);
}

TEST(ActiveKinds, TheRainbowFlowerTakesEveryBubbleOfTheBallsColourInView) {
  Played game(Board({"RRRRGGGGRRR", "GGBBBBBBGG", "BBBBWBBBBBB"}));
  const std::optional<LevelRules::Ball> ball = game.rules.Loaded();
  ASSERT_TRUE(ball.has_value());
  game.FireAt({3, 4});
  const std::vector<events::FlowerBloom> bloom = game.All<events::FlowerBloom>();
  ASSERT_EQ(bloom.size(), 1u);
  EXPECT_EQ(bloom[0].color, ball->color);
  for (const LevelRules::Placed& left : game.rules.Bubbles()) {
    EXPECT_NE(left.color, ball->color) << left.cell.row << "," << left.cell.column;
    EXPECT_NE(left.type, BubbleType::RainbowFlower);
  }
}

TEST(ActiveKinds, AWarpChangesColourAfterEveryShotButKeepsTheOnlyColourThereIs) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool changes;
  };
  const std::vector<Case> cases = {
      // Bricks keep the shots away from the warp.
      {"two colours", {"BKKKKKKKKKR", "KKKKXKKKKK"}, true},
      {"one colour", {"RKKKKKKKKKR", "KKKKXKKKKK"}, false},
  };
  for (const Case& c : cases) {
    Played game(Board(c.rows));
    auto warp = [&] {
      for (const LevelRules::Placed& p : game.rules.Bubbles())
        if (p.cell == Cell{1, 4}) return p;
      return LevelRules::Placed{};
    };
    EXPECT_EQ(warp().type, BubbleType::Color) << c.name << ": a warp is a colour bubble on the board";
    for (int shot = 0; shot < 3; ++shot) {
      const BubbleColor before = warp().color;
      game.seen.clear();
      game.rules.Fire(shot % 2 ? 60.0f : -60.0f);
      game.stream.Dispatch();
      ASSERT_EQ(warp().cell, (Cell{1, 4})) << c.name << ": the shots stayed away";
      ASSERT_EQ(game.All<events::WarpRecolored>().size(), 1u) << c.name;
      if (c.changes)
        EXPECT_NE(warp().color, before) << c.name;
      else
        EXPECT_EQ(warp().color, BubbleColor::Red) << c.name;
    }
  }
}

TEST(ActiveKinds, ALevelWithEveryKindAlwaysComesToAnEnd) {
  // Shots at every kind, and at random, on many seeds: each turn ends, and so does the level.
  const LevelLoad load = XMLLevel::Load(HEXPOP_FIXTURES "/kinds/actives.xml");
  ASSERT_TRUE(load.level);
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    LevelRules rules(*load.level, 1, seed, false);
    int shots = 0;
    while (rules.State() == GameState::Playing && shots < 200) {
      // Aim under an active bubble when one is left in reach, else somewhere.
      std::optional<float> angle;
      for (const LevelRules::Placed& p : rules.Bubbles()) {
        if (!ActiveReactions::Reacts(p.type) && p.type != BubbleType::Target) continue;
        if ((angle = AimAt(rules, {p.cell.row + 1, p.cell.column}))) break;
      }
      rules.Fire(angle.value_or(static_cast<float>((shots * 37 + static_cast<int>(seed) * 11) % 140 - 70)));
      ++shots;
    }
    EXPECT_NE(rules.State(), GameState::Playing) << "seed " << seed;
  }
}

}  // namespace
