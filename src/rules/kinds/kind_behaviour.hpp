#pragma once
// What a kind of bubble does in a shot's resolution, and what it may do it through. LevelRules
// calls the hooks; a kind's behaviour decides and publishes what it did (rules/game_event.hpp),
// and the scene presents those events. A behaviour object lives as long as its bubble and keeps
// that bubble's state (cracks taken, balls swallowed).
//
// Times are seconds from the shot's release, as the events' `time`. The rules resolve a whole
// shot at once, so "destroy at t" takes the bubble off the board now and tells the presentation
// when it goes.
#include "board/board_bubble.hpp"
#include "rules/game_event.hpp"

// The shot ball as the kinds see it. `serial` tells one shot from another for the life of the
// level (the ice remembers who cracked it).
struct ShotBall {
  BoardBubble& bubble;
  int serial = 0;
};

class KindContext {
 public:
  virtual ~KindContext() = default;
  virtual bool IsHanging(const BoardBubble& bubble) const = 0;
  // Where a cell's centre is in the board container's space.
  virtual BoardPoint PointOf(Cell cell) const = 0;
  // When the resting shot ball meets the bubbles beside it (and its colour cluster is looked at).
  virtual float HitTime() const = 0;

  // Pops `bubble` with its explosion at `time`; it scores when its kind does, and what it held
  // falls once the shot's resolution is over. Nothing when it is already gone.
  virtual void Destroy(BoardBubble& bubble, float time) = 0;
  // The shot ball is used up where it came to rest: it goes without scoring and never hangs.
  // `pops`: it bursts there (Reaction::BallUsed); otherwise the kind shows where it goes.
  virtual void UseBall(const ShotBall& ball, float time, bool pops) = 0;
  // The effects counter: the end of the turn (win, loss, the next ball) waits until `until`.
  virtual void HoldTurn(float until) = 0;
  // The shot has been dealt with without the cannon's full reset: the warps keep their colours.
  virtual void PlainReset() = 0;
  virtual void Publish(GameEvent event) = 0;
  // A random colour among the colour tiles on stage, from the rules' stream.
  virtual BubbleColor ColorOnStage() = 0;
};

class KindBehaviour {
 public:
  virtual ~KindBehaviour() = default;
  // The bubble was made for the board as the level was laid out (before it is placed); most kinds
  // need nothing then.
  virtual void OnPlaced(KindContext& /*context*/, BoardBubble& /*self*/) {}
  // A shot ball came to rest beside me (kinds that meet shots): true when I took charge of the
  // ball, which then neither hangs nor pops on its own.
  virtual bool OnHit(KindContext& /*context*/, BoardBubble& /*self*/, const ShotBall& /*ball*/) {
    return false;
  }
  // I am in a colour cluster that popped at `time`: true when I see to myself (I stay, or go
  // later); otherwise I pop with the others.
  virtual bool OnClusterPop(KindContext& /*context*/, BoardBubble& /*self*/, float /*time*/) { return false; }
  // A ball in flight passed through me at `time` (kinds that let balls through).
  virtual void OnFlyThrough(KindContext& /*context*/, BoardBubble& /*self*/, const ShotBall& /*ball*/,
                            float /*time*/) {}
};
