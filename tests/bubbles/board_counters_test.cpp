// The board controller's counters: the popped-ball counter that fills the power bar in both
// presentations, and the combo. A bare engine, a small session, and what the
// board reports on the event stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/game_session.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace {

// A stand-alone session with fixed answers. Just the ball total and the power-ball flag hold
// state, since those are what the board's counter reads and sets. The constructor registers it as
// the current session and the destructor clears that again, so two of them must not overlap.
class HudSession : public GameSession {
 public:
  HudSession() { SetInstance(this); }
  ~HudSession() override { SetInstance(nullptr); }

  int totalBalls = 30;
  bool available = false;

  GameState State() const override { return GameState::Playing; }
  int CurrentBallCount() const override { return 10; }
  int StoreBallCount() const override { return 2; }
  int ScoreRemain() const override { return 250; }
  int Level() const override { return 1; }
  bool IsGameRunning() const override { return true; }
  bool IsBallAvailable() const override { return true; }
  eng::Node* CameraGame() const override { return nullptr; }
  const LevelRules* Rules() const override { return nullptr; }
  LevelRules::ShotReport FireShot(float) override { return {}; }
  void SwapBalls() override {}
  bool LoadSpecial(BubbleType) override { return false; }
  bool OutcomesShown() const override { return true; }
  void TakenByScene(Cell) override {}
  void UpdateTargetBall(int) override {}
  void GainBubbleScore(int, bool, eng::Vec2, float) override {}
  void UpdateScore(eng::Vec2, int, float) override {}
  void UpdateCurrentBall(int) override {}
  void SetTotalBallInLevel(int count) override { totalBalls = count; }
  int TotalBallInLevel() const override { return totalBalls; }
  void EndGame(GameState) override {}
  bool IsAvailablePowerBall() const override { return available; }
  void SetAvailablePowerBall(bool a) override { available = a; }
  void IncNumBallSpecUsed() override {}
};

// What the board told the presentation.
struct Heard {
  // Results pile up over the whole test and are never reset, so a count read after a later step
  // includes what came before.
  std::vector<std::string> texts;
  int confetti = 0;
  int stars = 0;
  int fullEffects = 0;
  // Starts at -1, a value no bar can have, so that a fill that was never reported differs from an
  // empty bar.
  float fill = -1.0f;
  std::vector<std::pair<int, BoardPoint>> combos;

  // An event holds one alternative at a time, so at most one of these tests matches.
  void Take(const GameEvent& event) {
    if (const auto* praise = std::get_if<events::Praise>(&event)) texts.emplace_back(praise->text);
    if (std::holds_alternative<events::Confetti>(event)) ++confetti;
    if (std::holds_alternative<events::Star>(event)) ++stars;
    if (std::holds_alternative<events::PowerFull>(event)) ++fullEffects;
    if (const auto* power = std::get_if<events::PowerFill>(&event)) fill = power->fill;
    if (const auto* combo = std::get_if<events::Combo>(&event)) combos.emplace_back(combo->count, combo->at);
  }
};

// Member order matters. The session exists before the board is created, and heard is built before
// the subscription that writes to it and destroyed after it. The callback captures this, so a
// Board must stay where it was made.
struct Board {
  eng::Engine engine;
  HudSession session;
  BubbleController* board = engine.CreateNode("Board")->AddComponent<BubbleController>();
  Heard heard;
  EventStream::Subscription listening =
      GameEventStream().Subscribe([this](const GameEvent& event) { heard.Take(event); });
  // The stream is dispatched at the end of a step.
  Heard& Told() {
    // Events wait in the stream until a step ends, so without this step heard would lack the
    // latest ones.
    engine.Step();
    return heard;
  }
};

TEST(BoardCounters, TheClassicCounterHandsOutABallEveryThirdOfTheBoard) {
  // N / 3 in whole numbers: 30 and 31 both take 10 pops; a board of 2 fills with every pop.
  for (const auto& [total, pops] : {std::pair{30, 10}, std::pair{31, 10}, std::pair{2, 1}}) {
    SCOPED_TRACE(total);
    Board b;
    b.board->usePowerBarCounter = false;
    b.session.totalBalls = total;
    // Stops one pop short of the threshold: 9 pops for 30 balls, none for a board of 2. The star
    // must come with the next pop and not earlier.
    for (int i = 1; i < pops; ++i) b.board->IncTotalBallDestroyed();
    EXPECT_EQ(b.Told().stars, 0);
    b.board->IncTotalBallDestroyed();
    EXPECT_EQ(b.Told().stars, 1) << "a star flies to a slot";
    EXPECT_TRUE(b.session.available);
    EXPECT_EQ(b.board->totalBallDestroyed, 0) << "and the count starts again";
  }
}

TEST(BoardCounters, ThePowerBarFillsAndStaysFull) {
  Board b;
  b.session.totalBalls = 30;
  // The bar needs 30 / 3 = 10 pops, so 5 fill it to 0.5. This test leaves usePowerBarCounter at
  // its default, which is the power bar.
  for (int i = 0; i < 5; ++i) b.board->IncTotalBallDestroyed();
  EXPECT_FLOAT_EQ(b.Told().fill, 0.5f);
  EXPECT_FALSE(b.session.available);
  for (int i = 0; i < 5; ++i) b.board->IncTotalBallDestroyed();
  EXPECT_FLOAT_EQ(b.Told().fill, 1.0f);
  EXPECT_TRUE(b.session.available);
  EXPECT_EQ(b.heard.fullEffects, 1);
  // The eleventh pop would give 11 / 10, but the reported fill is held at 1 while the raw count
  // goes on to 11.
  b.board->IncTotalBallDestroyed();
  EXPECT_FLOAT_EQ(b.Told().fill, 1.0f) << "the bar never runs over";
  EXPECT_EQ(b.board->totalBallDestroyed, 11) << "the power-ball flow empties it, not the counter";
}

TEST(BoardCounters, AnEmptyLevelFillsTheBarInsteadOfDividingByZero) {
  // With no balls the threshold would be 0 / 3 = 0. In both modes the first pop must report a full
  // bar and make the power ball available.
  for (const bool powerBar : {true, false}) {
    Board b;
    b.board->usePowerBarCounter = powerBar;
    b.session.totalBalls = 0;
    b.board->IncTotalBallDestroyed();
    EXPECT_FLOAT_EQ(b.Told().fill, 1.0f) << powerBar;
    EXPECT_TRUE(b.session.available);
  }
}

TEST(BoardCounters, TheComboCountsOnlyWhileOn) {
  Board b;
  // Before ActiveCombo(true) this call must send no event, and it must not count either: the first
  // two calls afterwards reach a count of 2, not 3.
  b.board->IncCombo({10.0f, 20.0f});
  EXPECT_TRUE(b.Told().combos.empty());
  b.board->ActiveCombo(true);
  b.board->IncCombo({10.0f, 20.0f});
  b.board->IncCombo({10.0f, 20.0f});
  const Heard& told = b.Told();
  ASSERT_EQ(told.combos.size(), 2u);
  EXPECT_EQ(told.combos[1].first, 2);
  EXPECT_EQ(told.combos[1].second, (BoardPoint{10.0f, 20.0f})) << "where the ball popped";
  // Switching the combo off also clears the running count, so the next combo starts from zero.
  b.board->ActiveCombo(false);
  EXPECT_EQ(b.board->comboScore, 0);
}

}  // namespace
