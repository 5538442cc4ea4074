#pragma once
// What the board, the bubbles and the cannon ask of the level being played. The game
// controller implements it; the lower layers cannot see the game folder (it builds on them), so
// this is their one way up. Instance() is the live session of the game scene, or nullptr.
#include <string>

#include "board/bubble_types.hpp"
#include "engine/core/math.hpp"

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

  // --- reports
  virtual void UpdateTargetBall(int value) = 0;
  virtual void GainBubbleScore(int bubbleCount, bool exploded, eng::Vec2 pos, float delay) = 0;
  virtual void UpdateScore(eng::Vec2 pos, int value, float delay) = 0;
  virtual void UpdateScoreBallHitBag(float posx, int value, float delay) = 0;
  virtual void UpdateCurrentBall(int value) = 0;
  virtual void SetTotalBallInLevel(int count) = 0;
  virtual int TotalBallInLevel() const = 0;
  virtual void EndGame(GameState state) = 0;

  // --- what the board and the cannon show on the HUD; a session without a HUD shows nothing
  virtual void showTextEffect(const std::string& /*text*/, eng::Color /*color*/) {}
  virtual void showConfettiEffect() {}
  virtual void showTextEffectCombo(const std::string& /*text*/, eng::Vec2 /*pos*/) {}
  virtual void ChangeBgBrightness(bool /*isDark*/) {}
  // The power bar's fill, 0 to 1.
  virtual void UpdateCombo(float /*fill*/) {}
  virtual void showEffectFullPowerMonkey() {}
  // A star flies to special-ball slot `slot`; on arrival the slot gains a ball.
  virtual void showStarEffectFolllowPowerButton(int /*slot*/) {}
  virtual bool IsAvailablePowerBall() const { return false; }
  virtual void SetAvailablePowerBall(bool /*available*/) {}
  // Shows or hides the power-ball buttons.
  virtual void enablePowrerBar(bool /*show*/) {}
  // Special balls shot in this level.
  virtual void IncNumBallSpecUsed() {}

 protected:
  static void SetInstance(GameSession* session) { s_instance = session; }

 private:
  static inline GameSession* s_instance = nullptr;
};
