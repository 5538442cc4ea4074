// What a colour shot does to the board once it stops: clusters, falls, hanging, the combo, and
// when the level ends.
#include <gtest/gtest.h>

#include "game/shooting/shooting_scene.hpp"
#include "shooting/guide_liner_controller.hpp"

namespace {

using Resolution = shooting_test::ShootingScene;

std::vector<ScoreGain> GainsSince(const std::vector<ScoreGain>& all, long long step) {
  std::vector<ScoreGain> out;
  for (const ScoreGain& g : all)
    if (g.step >= step) out.push_back(g);
  return out;
}

// A blue column hanging from the top, three bubbles hanging only from it: a straight shot lands
// under it at (2, 5) and completes a cluster of four.
const std::vector<std::string> kClusterOverHeld = {
    "G G G G . B . G G G G",
    ". . . . B B . . . .",
    ". . . . R . R . . . .",
    ". . . Y . . . . . .",
};

TEST_F(Resolution, AClusterPopsOneByOneAndOnlyThenWhatItHeldFalls) {
  Open(kClusterOverHeld, 5);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Blue);
  const long long fired = harness.Now();
  Fire(0.0f);
  ASSERT_TRUE(WaitSettled());
  EXPECT_EQ(Bubbles().lastShot.landing, (Cell{2, 5}));
  const std::vector<ScoreGain> gains = GainsSince(harness.Scores(), fired);
  ASSERT_EQ(gains.size(), 6u) << "three members pop and three bubbles drop; the shot itself scores nothing";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gains[i].value, 100) << "pop " << i;
    EXPECT_EQ(gains[i + 3].value, 200) << "drop " << i;
  }
  // 0.05 s (6 steps) between the pops; the drops come after the last pop.
  EXPECT_EQ(gains[1].step - gains[0].step, 6);
  EXPECT_EQ(gains[2].step - gains[1].step, 6);
  EXPECT_GT(gains[3].step, gains[2].step);
  EXPECT_EQ(Bubbles().lastShot.popped, 3);
  EXPECT_EQ(Bubbles().lastShot.dropped, 3);
  for (const Cell gone : {Cell{0, 5}, Cell{1, 4}, Cell{2, 4}, Cell{2, 6}, Cell{3, 3}})
    EXPECT_EQ(At(gone.row, gone.column), nullptr) << gone.row << "," << gone.column;
  EXPECT_EQ(harness.Board().size(), 8u) << "the green anchors stay";
}

TEST_F(Resolution, TwoSeparateNeighboursOfTheShotsColourPopWithIt) {
  // The shot flies through the gap to the top border and lands between two blues that do not
  // touch each other.
  Open({"G G G G B . B G G G G"}, 5);
  ASSERT_TRUE(Shoot(0.0f, BubbleColor::Blue));
  EXPECT_EQ(Bubbles().lastShot.landing, (Cell{0, 5}));
  EXPECT_EQ(Bubbles().lastShot.popped, 2);
  EXPECT_EQ(At(0, 4), nullptr);
  EXPECT_EQ(At(0, 6), nullptr);
  EXPECT_EQ(At(0, 5), nullptr) << "the shot popped too";
  EXPECT_EQ(harness.Rules().score, 200);
}

TEST_F(Resolution, APairHangsAndEndsTheCombo) {
  Open({"G G G G G B G G G G G"}, 5);
  ASSERT_TRUE(WaitReady());
  Bubbles().ActiveCombo(true);
  Bubbles().comboScore = 3;
  Load(BubbleColor::Blue);
  Fire(0.0f);
  ASSERT_TRUE(WaitSettled());
  const Cell landing = Bubbles().lastShot.landing;
  EXPECT_EQ(landing.row, 1);
  const BaseBubble* hung = At(landing.row, landing.column);
  ASSERT_NE(hung, nullptr);
  EXPECT_EQ(hung->GetColor(), BubbleColor::Blue);
  EXPECT_TRUE(hung->IsHanging);
  EXPECT_EQ(Bubbles().comboScore, 0);
  EXPECT_FALSE(Bubbles().isActiveCombo);
  EXPECT_EQ(harness.Rules().score, 0);
}

TEST_F(Resolution, TheLastShotLosesOnlyOnceTheBoardHasSettled) {
  // One shot: it pops the cluster (with falls) but leaves the greens.
  Open(kClusterOverHeld, 1);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Blue);
  const long long fired = harness.Now();
  Fire(0.0f);
  ASSERT_TRUE(WaitSettled());
  ASSERT_EQ(harness.EndGames().size(), 1u);
  const EndGameCall& end = harness.EndGames()[0];
  EXPECT_EQ(end.state, GameState::Lose);
  EXPECT_GE(end.step - fired, 120) << "at least a second after the shot";
  EXPECT_GT(end.step, harness.Scores().back().step) << "after the last bubble fell";
  EXPECT_FALSE(harness.Board().empty());
}

TEST_F(Resolution, ClearingTheBoardWinsOnlyOnceTheFallsHaveLanded) {
  // Two blues at the top hold everything else; straight up, the shot slips between them to the
  // top border, completes the trio and clears the board.
  Open({". . . . B . B . . . .", ". . . R . . G . . .", ". . . Y . . . . . . ."}, 5);
  ASSERT_TRUE(WaitReady());
  Load(BubbleColor::Blue);
  Fire(0.0f);
  long long lastFalling = -1;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        if (Bubbles().numBubbleFalling > 0) lastFalling = harness.Now();
        return !harness.EndGames().empty();
      },
      2400));
  EXPECT_EQ(harness.EndGames()[0].state, GameState::Win);
  EXPECT_GT(lastFalling, 0) << "bubbles fell";
  EXPECT_GT(harness.EndGames()[0].step, lastFalling);
  EXPECT_TRUE(harness.Board().empty());
  // The cannon puts its balls and lines away.
  EXPECT_FALSE(Cannon().isPlayingGame);
  for (const BaseBubble* ball : Cannon().storeBalls) EXPECT_FALSE(ball->GetNode().ActiveSelf());
  EXPECT_FALSE(Cannon().guideLiners[0]->GetNode().ActiveSelf());
}

}  // namespace
