// The special balls in the game scene as a player sees and hears them: each one fired from the
// cannon, what the frame shows of its effect, the sound the audio service was asked for, and the
// board afterwards. With HEXPOP_SCREENSHOTS set the effects are kept as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bubbles/bullet_ball.hpp"
#include "engine/core/stepping.hpp"
#include "game/hud_fixture.hpp"
#include "rules/bullets.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/touch_pad.hpp"
#include "ui/sound/game_sfx_controller.hpp"

namespace game_test {
namespace {

using G = GameSfxController;

// Three rows: a shot straight up meets (2, 5), in the middle of the third.
XMLLevel ThreeRows(BubbleColor color = BubbleColor::None) {
  XMLLevel level = ColourRows(3, 20);
  if (color != BubbleColor::None)
    for (XMLTile& tile : level.Tiles) tile.Color = static_cast<int>(color);
  return level;
}

// Two rows with column 5 open to the top border: a shot straight up touches nothing.
XMLLevel OpenTop() {
  XMLLevel level = ColourRows(2, 20);
  std::erase_if(level.Tiles, [](const XMLTile& t) {
    return (t.X == 0 && t.Y == 5) || (t.X == 1 && (t.Y == 4 || t.Y == 5));
  });
  return level;
}

class SpecialBalls : public Hud {
 protected:
  CannonController& Cannon() { return *CannonController::Instance(); }
  bool ReadyToShoot() {
    CannonController& cannon = Cannon();
    return harness.Rules().running && cannon.canShoot && cannon.isPrepareBallDone && !cannon.isPending &&
           !cannon.isSwitching && cannon.GetBubble(CannonController::currentBallIndex) != nullptr;
  }
  // Puts the ball into the cannon as a slot's button does and fires it; returns once it acted.
  // `aimPicture`: the name the loaded ball's aim is kept under, before it is fired.
  void Fire(BubbleType type, float angle = 0.0f, const char* aimPicture = nullptr) {
    ASSERT_TRUE(harness.RunUntil([this] { return ReadyToShoot(); }, eng::StepsFor(10.0)));
    Cannon().SwitchToSpecialBall(type);
    ASSERT_TRUE(harness.RunUntil([this] { return ReadyToShoot(); }, eng::StepsFor(10.0)));
    ASSERT_EQ(Cannon().GetBubble(0)->GetDataType(), type);
    if (aimPicture) Keep(aimPicture);
    m_shotsBefore = harness.Rules().shotsLeft;
    m_turns = Cannon().checkedTurns;
    harness.Tap(TouchPad::ScreenPointForAngle(angle));
    ASSERT_TRUE(harness.RunUntil([this] { return Effects() > 0 || Cannon().checkedTurns > m_turns; },
                                 eng::StepsFor(5.0)));
  }
  void FinishTurn() {
    ASSERT_TRUE(harness.RunUntil([this] { return Cannon().checkedTurns > m_turns; }, eng::StepsFor(10.0)));
  }
  int Effects() const {
    return static_cast<int>(std::count_if(
        harness.Events().begin(), harness.Events().end(),
        [](const HarnessEvent& e) { return std::holds_alternative<events::BallEffect>(e.event); }));
  }
  int Count(EventKind kind) const {
    return static_cast<int>(std::count_if(harness.Events().begin(), harness.Events().end(),
                                          [&](const HarnessEvent& e) { return KindOf(e.event) == kind; }));
  }
  bool Hangs(int row, int column) {
    const BaseBubble* bubble = At(row, column);
    return bubble && bubble->IsHanging;
  }
  // The widest picture of the texture in this frame, in pixels (0 when none is drawn).
  float Widest(const std::string& texture) {
    float widest = 0.0f;
    for (const eng::DrawnItem& item : Draw().Items())
      if (item.name == texture) widest = std::max(widest, item.Size().x);
    return widest;
  }

  int m_shotsBefore = 0;
  long long m_turns = 0;
};

TEST_F(SpecialBalls, ABombBlastsTheBubbleItHitsAndItsNeighbours) {
  Play(ThreeRows());
  Fire(BubbleType::Bomb);
  Wait(0.1);
  // The blast's shock ring spreads over the neighbours, in fire.
  EXPECT_GT(Widest("fx/ring"), 40.0f);
  Keep("special_bomb");
  EXPECT_EQ(Played(std::string(G::SfxBomb)), 1);
  for (const Cell gone : {Cell{2, 5}, Cell{2, 4}, Cell{2, 6}, Cell{1, 4}, Cell{1, 5}})
    EXPECT_FALSE(Hangs(gone.row, gone.column)) << gone.row << "," << gone.column;
  EXPECT_TRUE(Hangs(2, 3));
  EXPECT_TRUE(Hangs(0, 5));
  FinishTurn();
  EXPECT_EQ(harness.Rules().shotsLeft, m_shotsBefore - 1) << "the bomb was the shot";
  EXPECT_EQ(Board().lastShot.popped, 5);
}

TEST_F(SpecialBalls, TheHammersBubblesDropOffAfterItsSwing) {
  Play(ThreeRows());
  Fire(BubbleType::Hammer);
  Wait(0.35);
  // Mid-swing: the hammer is drawn over the board and nothing has gone yet.
  EXPECT_GT(Widest("ball/Hammer"), 60.0f);
  Keep("special_hammer");
  EXPECT_TRUE(Hangs(2, 5));
  EXPECT_EQ(Count(EventKind::Dropped), 0);
  EXPECT_EQ(Played(std::string(G::SfxHammer)), 1);
  Wait(0.45);
  EXPECT_FALSE(Hangs(2, 5));
  EXPECT_FALSE(Hangs(0, 5)) << "two rings reach the top row";
  EXPECT_EQ(Count(EventKind::Dropped), 12);
  EXPECT_EQ(Count(EventKind::Popped), 0) << "knocked off, not burst";
  FinishTurn();
}

TEST_F(SpecialBalls, TheLightningBallClearsTheRowItHits) {
  Play(ThreeRows());
  Fire(BubbleType::LightBullet);
  Wait(0.05);
  // The bolt runs the width of the board.
  EXPECT_GT(Widest("fx/lightning"), 600.0f);
  Keep("special_lightning");
  EXPECT_EQ(Played(std::string(G::SfxLightning)), 1);
  for (int column = 0; column < 11; ++column) EXPECT_FALSE(Hangs(2, column)) << column;
  EXPECT_TRUE(Hangs(1, 5));
  FinishTurn();
}

TEST_F(SpecialBalls, TheSpinnerCutsUpwardOneCellAtATime) {
  Play(ColourRows(7, 20));
  ASSERT_TRUE(harness.RunUntil([this] { return ReadyToShoot(); }, eng::StepsFor(10.0)));
  Cannon().SwitchToSpecialBall(BubbleType::Shuriken);
  ASSERT_TRUE(harness.RunUntil([this] { return ReadyToShoot(); }, eng::StepsFor(10.0)));
  m_turns = Cannon().checkedTurns;
  harness.Tap(TouchPad::ScreenPointForAngle(0.0f));
  harness.Steps(6);
  EXPECT_NE(Draw().FindPicture("ball/Shuriken/spin"), nullptr) << "its blades turn in flight";
  ASSERT_TRUE(harness.RunUntil([this] { return !Hangs(6, 5); }, eng::StepsFor(3.0)));
  EXPECT_TRUE(Hangs(5, 5)) << "the next cell goes when the spinner gets there";
  Wait(0.25);
  EXPECT_FALSE(Hangs(5, 5));
  EXPECT_TRUE(Hangs(3, 5));
  Keep("special_spinner");
  FinishTurn();
  for (int row = 2; row <= 6; ++row) EXPECT_FALSE(Hangs(row, 5)) << row;
  EXPECT_TRUE(Hangs(1, 5));
  EXPECT_EQ(Played(std::string(G::SfxShuriken)), 4);
}

TEST_F(SpecialBalls, TheRainbowBallPopsOnlyTheColoursItsLevelAllows) {
  // All blue: level 25 leaves it, level 101 pops all it touches.
  for (const int level : {25, 101}) {
    SCOPED_TRACE(level);
    XMLLevel board = ThreeRows(BubbleColor::Blue);
    Play(board, level);
    Fire(BubbleType::Rainbow);
    Wait(0.1);
    if (level == 101) Keep("special_rainbow");
    FinishTurn();
    if (level == 101) {
      EXPECT_EQ(Played(std::string(G::SfxRainbow)), 1);
      EXPECT_EQ(Board().BubblesList().size(), 0u) << "one blue cluster, the whole board";
    } else {
      EXPECT_EQ(Played(std::string(G::SfxRainbow)), 0);
      EXPECT_EQ(Board().BubblesList().size(), 32u);
      // Settled and gone: the ball is not left in the board.
      for (const BaseBubble* bubble : Board().BubblesList())
        EXPECT_NE(bubble->GetDataType(), BubbleType::Rainbow);
      ASSERT_TRUE(Board().lastShot.landed);
      EXPECT_EQ(Board().Matrix().GetBubble(Board().lastShot.landing.row, Board().lastShot.landing.column),
                nullptr);
    }
  }
}

TEST_F(SpecialBalls, AtTheTopBorderTheyGoAloneAndTheTurnEnds) {
  for (const BubbleType ball :
       {BubbleType::Bomb, BubbleType::Dynamite, BubbleType::Hammer, BubbleType::Shuriken}) {
    SCOPED_TRACE(std::string(BubbleTypeName(ball)));
    Play(OpenTop());
    Fire(ball);
    FinishTurn();
    EXPECT_EQ(Board().BubblesList().size(), 18u);
    EXPECT_EQ(Effects(), 0);
    EXPECT_EQ(harness.Rules().state, GameState::Playing);
    EXPECT_TRUE(ReadyToShoot() || harness.RunUntil([this] { return ReadyToShoot(); }, eng::StepsFor(5.0)));
  }
  EXPECT_EQ(Played(std::string(G::SfxDynamite)), 1) << "heard at the top too";
}

TEST_F(SpecialBalls, TheLightningBallAtTheTopBorderClearsTheTopRow) {
  Play(OpenTop());
  Fire(BubbleType::LightBullet);
  Wait(0.05);
  EXPECT_GT(Widest("fx/lightning"), 600.0f);
  FinishTurn();
  for (int column = 0; column < 11; ++column) EXPECT_FALSE(Hangs(0, column)) << column;
  EXPECT_TRUE(Board().BubblesList().empty()) << "the second row hung only from the first";
}

TEST_F(SpecialBalls, ATripleBombFiresThreeBombsForOneShot) {
  Play(ColourRows(5, 20));
  Fire(BubbleType::Bomb3, 0.0f, "special_triple_bomb_aim");
  FinishTurn();
  EXPECT_EQ(Effects(), 3);
  EXPECT_EQ(Played(std::string(G::SfxTriBomb)), 3);
  EXPECT_EQ(Played(std::string(G::SfxPowerupShot)), 3);
  EXPECT_EQ(harness.Rules().shotsLeft, m_shotsBefore - 1);
}

TEST_F(SpecialBalls, ABallTouchingTwoBubblesActsOnce) {
  // Aimed between (2, 4) and (2, 5), the bomb meets both as it comes to rest; it blasts once.
  Play(ThreeRows());
  Fire(BubbleType::Bomb, 2.9f);
  FinishTurn();
  EXPECT_EQ(Effects(), 1);
  EXPECT_EQ(Played(std::string(G::SfxBomb)), 1);
  EXPECT_EQ(harness.Board().size(), Game().Rules()->Bubbles().size())
      << "the board shows what the rules hold";
}

}  // namespace
}  // namespace game_test
