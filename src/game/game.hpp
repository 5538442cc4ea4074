#pragma once
// The rules record of the level being played: shot and target counters, score, star rating and
// the point values. The game controller creates one per level start and is its only writer,
// apart from ActivateBoosts; everyone else reads it through GameController::Game().
#include <cstdint>
#include <vector>

#include "board/bubble_types.hpp"

class GameController;

class Game {
 public:
  Game(int stage, GameMode mode, int character, int totalBallCount);

  int ScoreExplosion() const { return m_scoreExplosion; }
  int ScoreDrop() const { return m_scoreDrop; }
  int ScoreRemain() const { return m_scoreRemain; }
  GameState State() const { return m_state; }
  GameMode Mode() const { return m_mode; }
  int Stage() const { return m_stage; }
  int CurrentBallCount() const { return m_currentBallCount; }
  int SaveMeBallCount() const { return m_saveMeBallCount; }
  int TotalBallCount() const { return m_totalBallCount; }
  int TargetBallCount() const { return m_targetBallCount; }
  int TargetBallTotalCount() const { return m_targetBallTotalCount; }
  int StoreBallCount() const { return m_storeBallCount; }
  int Score() const { return m_score; }
  int Rate() const { return m_rate; }
  int Character() const { return m_character; }

  // Applies the boosts chosen before the level, in order, to this record and to the player's
  // special-bullet counts; then empties Global::GameBoosts and refreshes the special-ball bar.
  void ActivateBoosts(std::vector<GameBoost> boosts);

 private:
  friend class GameController;

  std::int32_t m_scoreExplosion = 100;
  std::int32_t m_scoreDrop = 200;
  std::int32_t m_scoreRemain = 250;
  GameState m_state = GameState::Playing;
  GameMode m_mode;
  std::int32_t m_stage;
  std::int32_t m_currentBallCount;
  std::int32_t m_saveMeBallCount = 0;
  std::int32_t m_totalBallCount;
  std::int32_t m_targetBallCount = 0;
  std::int32_t m_targetBallTotalCount = 0;
  std::int32_t m_storeBallCount = 2;
  std::int32_t m_score = 0;
  std::int32_t m_rate = 0;
  std::int32_t m_character;
};
