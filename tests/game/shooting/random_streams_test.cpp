// The rules and the looks draw from two random streams: however many draws the looks make, the
// same seed and aims play the same game.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/random.hpp"
#include "game/shooting/shooting_scene.hpp"

namespace {

using RandomStreams = shooting_test::ShootingScene;

struct Played {
  std::vector<Cell> landings;
  std::vector<BubbleColor> balls;
  std::vector<HarnessBubble> board;
  HarnessRules rules;
  std::uint64_t rulesStreamAfter = 0;  // the rules' stream's next number once the level is played
};

TEST_F(RandomStreams, CosmeticDrawsChangeNothingThatIsPlayed) {
  const auto play = [&](bool extraLooks) {
    // With extra looks, every step draws a few more cosmetic numbers, as a new sparkle would.
    const auto step = [&] {
      if (extraLooks)
        for (int i = 0; i < 3; ++i) eng::Random::Shared().Value();
      harness.Steps(1);
    };
    const auto runUntil = [&](const std::function<bool()>& done) {
      for (int i = 0; i < 2400 && !done(); ++i) step();
      return done();
    };
    harness.OpenLevel({10, 5});
    Played played;
    if (!runUntil([&] { return Game().StageReady(); })) return played;
    // A fan of aims across the arc, as the simulator's benchmark plays Level 10.
    for (int i = 0; i < 40; ++i) {
      const float angle = -60.0f + static_cast<float>(i * 37 % 121);
      if (!runUntil([&] {
            CannonController& c = Cannon();
            return c.GetBubble(0) && c.isPrepareBallDone && !c.isSwitching && c.canShoot;
          }))
        break;
      played.balls.push_back(Cannon().GetBubble(0)->GetColor());
      const long long turns = Cannon().checkedTurns;
      Fire(angle);
      if (!runUntil([&] { return Cannon().checkedTurns > turns; })) break;
      played.landings.push_back(Bubbles().lastShot.landing);
      if (harness.Rules().state != GameState::Playing) break;
    }
    played.board = harness.Board();
    played.rules = harness.Rules();
    eng::Random rulesStream = Game().Rules()->Stream();
    played.rulesStreamAfter = rulesStream.NextU64();
    return played;
  };
  const Played plain = play(false);
  const Played sparkling = play(true);
  ASSERT_GE(plain.balls.size(), 20u);
  EXPECT_EQ(plain.balls, sparkling.balls) << "the cannon offers the same colours";
  EXPECT_EQ(plain.landings, sparkling.landings);
  EXPECT_EQ(plain.board, sparkling.board);
  EXPECT_EQ(plain.rules.score, sparkling.rules.score);
  EXPECT_EQ(plain.rules.shotsLeft, sparkling.rules.shotsLeft);
  // The rules drew just as often: nothing of the looks went through their stream.
  EXPECT_EQ(plain.rulesStreamAfter, sparkling.rulesStreamAfter);
  EXPECT_NE(plain.rulesStreamAfter, eng::Random(5).NextU64()) << "the level did draw from the rules' stream";
}

}  // namespace
