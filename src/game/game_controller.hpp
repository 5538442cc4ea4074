#pragma once
// Runs one level in the game scene: loads the level file, builds the rules record and the board,
// pans the camera onto the stage, keeps score, shots and targets, rates the result, ends the level
// (with the one save-me offer per level), stores the result and leaves for the next level, a
// replay or the map. The board, the bubbles and the cannon report to it through GameSession.
// It owns the level record and the rules record for the life of the scene.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bubbles/game_session.hpp"
#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"
#include "game/game.hpp"
#include "game/timed_event_player.hpp"
#include "levels/level_error.hpp"
#include "levels/xml_level.hpp"
#include "rules/board_layout.hpp"
#include "rules/event_stream.hpp"
#include "rules/level_rules.hpp"
#include "ui/sound/music_catalogue.hpp"

class BubbleController;
class CannonController;
class BaseCharacter;
class GameUI;

class GameController : public eng::Component, public GameSession {
 public:
  // Leaving a level, as the level-finished event reports it.
  enum class UserAction { NextLevel = 1, BackToMap = 2, Replay = 3 };
  static constexpr float kCameraParkY = BoardLayout::kCameraParkY;
  static constexpr float kCameraPanSpeed = 400.0f;
  // A tall level pans faster, so that every level the reader accepts starts within a few seconds.
  static constexpr float kMaxCameraPanSeconds = 6.0f;
  static constexpr int kSaveMeBalls = 5;
  static constexpr int kSaveMeSeconds = 10;

  GameController();
  ~GameController() override;
  static GameController* instance() { return s_instance; }

  // --- pure rules, shared with tools and tests
  // Backgrounds 0 to 4 advance every 10 levels and repeat every 50.
  static int BackgroundIndex(int level);

  // --- scene values
  eng::Node* characterField = nullptr;
  eng::Node* CameraGameNode = nullptr;
  // Where the level of a level number comes from: the level files unless the scene was given
  // another source (the test harness, the simulator).
  std::function<LevelLoad(int level)> levelSource;
  // The seed the rules' random stream starts each level from, when the run was given one.
  std::optional<std::uint64_t> rulesSeed;

  // --- observers (the harness and the simulator): every score gained, with where it was scored,
  // and every EndGame call, with whether it ended the level.
  std::function<void(int value, eng::Vec2 pos)> onScoreGained;
  std::function<void(GameState state, bool ended)> onEndGame;

  // --- state read by the HUD, the cannon and the board
  bool willShowSaveMe = false;
  std::array<int, 3> ratingScores{};
  int GameScore = 0;
  int GameRate = 0;
  bool isGameRunning = false;
  int bestScore = 0;
  int bgIndex = 0;
  int bgmIndex = 0;
  std::int64_t timePlayGame = 0;
  int isPlayerWin = 1;
  static inline bool isAvailablePowerBall = false;
  int totalBallInLevel = 0;
  int totalBallForShoot = 0;
  int numBallRemain = 0;
  int numBallSpecUsed = 0;
  int totalBallSpecial = 0;
  int musicClips = MusicCatalogue::Backgrounds.count;  // one music loop per background
  // The play time of the level-finished report is the one measurement of real time; tests
  // replace the clock.
  static inline std::function<std::int64_t()> NowMilliseconds;

  ::Game* Game() const { return m_game.get(); }
  // The level's rules: they decide every shot; the scene shows what they publish, when they say.
  const LevelRules* Rules() const override { return m_rules.get(); }
  LevelRules::ShotReport FireShot(float cannonAngle) override;
  void SwapBalls() override;
  bool LoadSpecial(BubbleType type) override;
  // Every outcome of the shots fired so far has been shown (only the level's end may wait).
  bool OutcomesShown() const override { return m_outcomes.Idle(); }
  void TakenByScene(Cell cell) override {
    if (m_rules) m_rules->TakenByScene(cell);
  }
  // Gives the loaded ball this colour, for tests that want a given ball.
  void LoadColorForTest(BubbleColor color) {
    if (m_rules) m_rules->SetLoadedColor(color);
  }
  // What the rules said of the last shot fired.
  const LevelRules::ShotReport& LastShot() const { return m_lastShot; }
  const XMLLevel* CurrentLevelData() const { return m_levelData ? &*m_levelData : nullptr; }
  int LevelNumber() const { return m_level; }
  // Why the level could not start, when it could not.
  const std::optional<LevelError>& LevelFailure() const { return m_levelFailure; }
  bool StageReady() const { return m_stageReady; }

  BubbleController* GetBubbleController() const;
  CannonController* Cannon() const;
  GameUI* Hud() const;
  BaseCharacter* Character() const;

  // --- GameSession
  GameState State() const override;
  int CurrentBallCount() const override;
  int StoreBallCount() const override;
  int ScoreRemain() const override;
  int Level() const override { return m_level; }
  bool IsGameRunning() const override { return isGameRunning; }
  bool IsBallAvailable() const override;
  eng::Node* CameraGame() const override { return CameraGameNode; }
  void UpdateTargetBall(int value) override;
  void GainBubbleScore(int bubbleCount, bool exploded, eng::Vec2 pos, float delay) override;
  void UpdateScore(eng::Vec2 pos, int value, float delay) override;
  void UpdateCurrentBall(int value) override;
  void SetTotalBallInLevel(int count) override { totalBallInLevel = count; }
  int TotalBallInLevel() const override { return totalBallInLevel; }
  void EndGame(GameState state) override;
  bool IsAvailablePowerBall() const override { return isAvailablePowerBall; }
  void SetAvailablePowerBall(bool available) override { isAvailablePowerBall = available; }
  void IncNumBallSpecUsed() override { ++numBallSpecUsed; }

  void Plus3Ball();
  void EnableTouchDelay() { isGameRunning = true; }
  void OnSaveMeDone();
  void OnSaveMeIgnored();
  // The way back from a level that could not start: straight to the map, nothing reported.
  void LeaveUnplayableLevel();

  // --- leaving the level
  void OnReplayButton();
  void Restart();
  void QuitGame();
  void BackToHome();
  void NextLevel();

 protected:
  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;

 private:
  eng::Routine LevelStart();
  void StartGame();
  void SetUpStage();
  void OnStageInView();
  eng::Routine ShowEndScreen(GameState state, bool afterPause);
  eng::Routine SumUpRemainingShots();
  void ScoreChanged(int value, eng::Vec2 pos, float delay);
  // Hands the rules' events on to the scene once they are due, and keeps the shown record.
  void ShowOutcomes();
  void ShowScored(const events::Scored& scored);
  double Now() const;
  void ShowEndState(GameState state);
  void SaveData();
  void ResetResult();
  void LogLevelFinished(UserAction action);
  void ShowLevelFailure(const LevelError& error);

  static inline GameController* s_instance = nullptr;
  int m_level = 0;
  std::optional<XMLLevel> m_levelData;
  std::unique_ptr<::Game> m_game;  // what the player has been shown so far
  EventStream m_rulesEvents;
  TimedEventPlayer m_outcomes{m_rulesEvents};
  std::unique_ptr<LevelRules> m_rules;
  LevelRules::ShotReport m_lastShot;
  std::optional<LevelError> m_levelFailure;
  bool m_stageReady = false;
  double m_timeStartGame = 0.0;
  BaseCharacter* m_character = nullptr;
};
