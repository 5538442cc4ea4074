#pragma once
// What the active bubbles may do to a board, and how long each of their reactions takes. The
// level's rules are the board; the scene's presenters read the same times so that what the player
// sees keeps the order the rules decided in.
#include "board/board_bubble.hpp"
#include "board/bubble_matrix.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "engine/core/random.hpp"
#include "rules/game_event.hpp"

// Seconds each reaction takes.
struct ActiveTiming {
  static constexpr float kPulse = 0.4f;           // a freed target pulses four times
  static constexpr float kFlightWait = 0.25f;     // its creature waits a moment before it flies
  static constexpr float kBladeStep = 0.2f;       // the fire blade climbs one row
  static constexpr float kLightningShake = 0.5f;  // a lightning bubble shakes ten times
  static constexpr float kBombShake = 0.12f;      // a bomb shakes six times
  static constexpr float kFade = 0.2f;            // a popped bubble fades before what it held falls
  static constexpr float kWarpFade = 0.2f;        // each half of a warp bubble's change of colour
  static constexpr float kMemberGap = 0.02f;      // score delay between bubbles taken together
};

class ActiveBoard {
 public:
  virtual ~ActiveBoard() = default;
  virtual const BubbleMatrix& Board() const = 0;
  virtual const BubbleMatrixGeometry& BoardGeometry() const = 0;
  // The top of the view in the board's space: effects leave the bubbles above it alone.
  virtual float ViewTop() const = 0;
  // Still part of the board and able to react (not already gone off).
  virtual bool IsLive(const BoardBubble& bubble) const = 0;
  // The bubble has gone off: it reacts no more and scores nothing, but holds its cell (and what
  // hangs from it) until its effect ends and it is taken.
  virtual void Spend(BoardBubble& bubble) = 0;
  // Pops the bubble at `time`: a live one scores (shown `scoreDelay` later), every one counts as
  // destroyed. A target is freed instead. What it held is not looked at here.
  virtual void Pop(BoardBubble& bubble, float time, float scoreDelay) = 0;
  // Drops every bubble cut off from the top next to `cell`, at `time`.
  virtual void DropCutOff(Cell cell, float time) = 0;
  // The shot's ball was used up by a kind at `time`: it bursts where it rests, and neither hangs
  // nor pops a cluster.
  virtual void ConsumeBall(BoardBubble& ball, float time) = 0;
  // The end of the turn waits until `time`, when the reactions so far are over.
  virtual void HoldTurn(float time) = 0;
  virtual void AddShots(int count, BoardPoint at, float time) = 0;
  // A plus-three bubble starts (or carries on) a combo.
  virtual void ComboStep(BoardPoint at) = 0;
  // The rules' random stream.
  virtual eng::Random& Stream() = 0;
  virtual int ShotsLeft() const = 0;
  virtual void Publish(GameEvent event) = 0;
};
