// What the game scene reports on the event stream while it is played: a shot, where it landed,
// what popped and scored, in order; and the end of a won level only after its sum-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shooting/shooting_scene.hpp"

namespace {

using GameEvents = shooting_test::ShootingScene;

std::vector<EventKind> KindsSince(const std::vector<HarnessEvent>& heard, std::size_t from) {
  std::vector<EventKind> kinds;
  for (std::size_t i = from; i < heard.size(); ++i) {
    const EventKind kind = KindOf(heard[i].event);
    // Sounds and the power-ball buttons come between; the rest is in a fixed order.
    if (kind != EventKind::Sound && kind != EventKind::PowerButtons) kinds.push_back(kind);
  }
  return kinds;
}

template <class E>
std::vector<E> All(const std::vector<HarnessEvent>& heard) {
  std::vector<E> found;
  for (const HarnessEvent& e : heard)
    if (const E* one = std::get_if<E>(&e.event)) found.push_back(*one);
  return found;
}

TEST_F(GameEvents, AShotThatPopsReportsTheShotTheLandingThePopsAndTheScores) {
  Open({"G G G G G R R G G G G", "B B B B . . B B B B"}, 5);
  ASSERT_TRUE(WaitReady());
  const std::size_t before = harness.Events().size();
  Load(BubbleColor::Red);
  Fire(0.0f);
  ASSERT_TRUE(WaitSettled());
  const std::vector<HarnessEvent>& heard = harness.Events();
  const std::vector<EventKind> kinds = KindsSince(heard, before);
  ASSERT_GE(kinds.size(), 6u);
  EXPECT_EQ(kinds[0], EventKind::ShotFired);
  EXPECT_EQ(kinds[1], EventKind::Landed);
  const auto shot = All<events::ShotFired>(heard).back();
  EXPECT_EQ(shot.color, BubbleColor::Red);
  EXPECT_FLOAT_EQ(shot.angle, 0.0f);
  const auto landed = All<events::Landed>(heard).back();
  EXPECT_EQ(landed.cell.row, 1) << "under the pair of reds";
  EXPECT_TRUE(landed.cell.column == 4 || landed.cell.column == 5) << landed.cell.column;
  // The two reds it joined pop, each scoring 100, and nothing hangs from them.
  const auto popped = All<events::Popped>(heard);
  ASSERT_EQ(popped.size(), 2u);
  EXPECT_EQ(popped[0].cell, (Cell{0, 5}));
  EXPECT_EQ(popped[1].cell, (Cell{0, 6}));
  const auto scored = All<events::Scored>(heard);
  ASSERT_EQ(scored.size(), 2u);
  EXPECT_EQ(scored[1].value, 100);
  EXPECT_EQ(scored[1].score, harness.Rules().score);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EventKind::Dropped), 0);
  // Sounds come with it: the shot, and a pop for every colour bubble that burst (the ball too).
  int pops = 0;
  int shots = 0;
  for (const auto& sound : All<events::Sound>(heard)) {
    pops += sound.cue == SoundCue::BallPop;
    shots += sound.cue == SoundCue::BallShot;
  }
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(pops, 3);
}

TEST_F(GameEvents, AWonLevelIsReportedAfterTheSumUpWithItsFinalScore) {
  Open({"R R R R R R R R R R R"}, 4);
  ASSERT_TRUE(Shoot(0.0f, BubbleColor::Red));
  ASSERT_EQ(harness.Rules().state, GameState::Win);
  EXPECT_TRUE(All<events::Won>(harness.Events()).empty()) << "the shots left are still to be summed up";
  ASSERT_TRUE(harness.RunUntil([&] { return !All<events::Won>(harness.Events()).empty(); }, 120 * 10));
  const events::Won won = All<events::Won>(harness.Events()).front();
  const HarnessRules rules = harness.Rules();
  EXPECT_EQ(won.score, rules.score);
  EXPECT_EQ(rules.score, rules.gameScore);
  EXPECT_EQ(rules.shotsLeft, 0) << "the sum-up spent them";
  EXPECT_EQ(won.score, 11 * 100 + 3 * 250);
}

}  // namespace
