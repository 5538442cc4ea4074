#pragma once
// What the board, the bubbles and the cannon ask of the level being played. The game
// controller implements it; the lower layers cannot see the game folder (it builds on them), so
// this is their one way up. Instance() is the live session of the game scene, or nullptr.
// What the player should see or hear of it goes through the event stream (game_events.hpp).
#include "board/bubble_types.hpp"
#include "engine/core/math.hpp"
#include "rules/level_rules.hpp"

namespace eng {
class Node;
}

class GameSession {
 public:
  virtual ~GameSession() = default;
  static GameSession* Instance() { return s_instance; }

  // --- read from the rules record
  virtual GameState State() const = 0;
  virtual int CurrentBallCount() const = 0;
  virtual int StoreBallCount() const = 0;
  virtual int ScoreRemain() const = 0;
  virtual int Level() const = 0;
  virtual bool IsGameRunning() const = 0;
  virtual bool IsBallAvailable() const = 0;
  virtual eng::Node* CameraGame() const = 0;

  // --- the level's rules, which decide every shot
  virtual const LevelRules* Rules() const = 0;
  // Fires the loaded ball at the cannon's aim; what it does shows over the next seconds.
  virtual LevelRules::ShotReport FireShot(float cannonAngle) = 0;
  virtual void SwapBalls() = 0;
  // Puts a special ball in the hand and turns it into the mouth; false when it cannot be.
  virtual bool LoadSpecial(BubbleType type) = 0;
  virtual bool OutcomesShown() const = 0;
  // An effect the scene plays itself took the bubble in `cell` off the board.
  virtual void TakenByScene(Cell cell) = 0;

  // --- reports
  virtual void UpdateTargetBall(int value) = 0;
  virtual void GainBubbleScore(int bubbleCount, bool exploded, eng::Vec2 pos, float delay) = 0;
  virtual void UpdateScore(eng::Vec2 pos, int value, float delay) = 0;
  virtual void UpdateCurrentBall(int value) = 0;
  virtual void SetTotalBallInLevel(int count) = 0;
  virtual int TotalBallInLevel() const = 0;
  virtual void EndGame(GameState state) = 0;

  // --- the power ball and the special balls of this level
  virtual bool IsAvailablePowerBall() const = 0;
  virtual void SetAvailablePowerBall(bool available) = 0;
  // Special balls shot in this level.
  virtual void IncNumBallSpecUsed() = 0;

 protected:
  static void SetInstance(GameSession* session) { s_instance = session; }

 private:
  static inline GameSession* s_instance = nullptr;
};
