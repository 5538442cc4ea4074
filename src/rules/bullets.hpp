#pragma once
// What each special ball does where it comes to rest: the bomb and the triple bomb's bombs blast
// the six bubbles around the one they hit, the dynamite two rings, the hammer knocks two rings
// off the board, the rainbow ball pops every cluster it completes, the wind spinner cuts the
// hit bubble and the four cells above it, the lightning ball clears the hit bubble's row.
//
// The decisions are made here once, over a BulletBoard: the level's rules carry them out at once
// (with the time each one is shown at), and the game scene carries them out as they come due.
#include <optional>
#include <vector>

#include "board/bubble_matrix.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "board/bubble_types.hpp"
#include "board/cell.hpp"
#include "rules/game_event.hpp"

constexpr bool IsSpecialBall(BubbleType type) {
  switch (type) {
    case BubbleType::Dynamite:
    case BubbleType::Hammer:
    case BubbleType::Bomb:
    case BubbleType::Bomb3:
    case BubbleType::Rainbow:
    case BubbleType::Shuriken:
    case BubbleType::LightBullet:
      return true;
    default:
      return false;
  }
}

// How a bubble reached by a ball's effect leaves the board.
enum class BulletStrike {
  Burst,        // it explodes outright, whatever its kind (the bubble a ball hit, the spinner's cells)
  Blast,        // it explodes as a popped cluster's members do: a kind that reacts does so instead
  Knock,        // it is knocked off and falls, whatever its kind (the bubble the hammer hit)
  KnockAround,  // it is knocked off as a blast's members are: a kind that reacts does so instead
  Sweep,        // it goes with its row (the lightning ball)
};

// The timings the player sees; the end of the turn waits for the longest.
struct BulletTimes {
  static constexpr float kHammerDelay = 0.7f;     // the hammer's swing, before the bubbles drop
  static constexpr float kSpinnerStep = 0.2f;     // the spinner's move to the next cell up
  static constexpr int kSpinnerCells = 5;         // the hit bubble and the four cells above it
  static constexpr float kRainbowSettle = 0.05f;  // the rainbow ball settling into its cell
  static constexpr int kBombRange = 1;
  static constexpr int kDynamiteRange = 2;
  static constexpr int kHammerRange = 2;
  // The triple bomb fires its side bombs this far either side of the aim.
  static constexpr float kTripleBombSpread = 25.0f;
};

// The board as a special ball sees it, and what it may do to it. Every `delay` is counted from the
// moment the ball came to rest.
class BulletBoard {
 public:
  virtual ~BulletBoard() = default;
  virtual const BubbleMatrix& Matrix() const = 0;
  virtual const BubbleMatrixGeometry& Geometry() const = 0;
  // The level being played (the rainbow ball's colours depend on it).
  virtual int LevelNumber() const = 0;
  // The bubble in `cell`, if any, leaves the board as `strike` says; what it held falls after it.
  virtual void Strike(Cell cell, BulletStrike strike, float delay) = 0;
  // What the strikes so far cut off from the top falls.
  virtual void Loosen(float delay) = 0;
  // The ball itself is used up: with its own burst, or hidden away. The rainbow ball first takes
  // `cell` in the board, so that the clusters it completes can be found.
  virtual void SpendBall(float delay, bool bursts) = 0;
  virtual void SettleBall(Cell cell) = 0;
  // The iron bubble in `iron` swallows the (settled) ball.
  virtual void SwallowBall(Cell iron) = 0;
  // The presentation: a sound, or the look of what the ball does (events::BallEffect).
  virtual void Present(GameEvent event, float delay) = 0;
};

// Where a special ball came to rest: on the bubble of `hit`, or under the top border (no hit);
// `at` is the ball's centre then, in the board container's space.
// `rest` is the free cell the ball would take there, as a colour ball would.
struct BulletLanding {
  BubbleType type = BubbleType::Bomb;
  std::optional<Cell> hit;
  std::optional<Cell> rest;
};

// The colours a rainbow ball may match on a level; empty means any colour.
std::vector<BubbleColor> RainbowColors(int level);

// Carries out what the ball does; returns the cell it is reported at (the hit bubble's, the
// rainbow ball's own, or none at the top border) and how long its effect holds the end of the turn.
struct BulletOutcome {
  std::optional<Cell> cell;
  float hold = 0.0f;
};
BulletOutcome PlayBullet(const BulletLanding& landing, BulletBoard& board);
