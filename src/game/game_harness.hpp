#pragma once
// Plays the game scene headless, for tests and the simulator: opens "Game" on a level given as a
// document (text or file) or on a level number's own file, with a seed, steps it, injects touches
// through the input queue (the same path as the window's), and reads back the board, the rules
// record and what happened (scores gained, EndGame calls, the events of the event stream, the
// sounds asked for, analytics events).
//
// The harness owns its engine (the current one while it lives; one harness at a time). Adverts
// answer at once, analytics go to memory, and the play-time clock is the engine's game time, so
// the same seed and inputs give the same game. Progress is stored through the run's preference
// store as in play: point HEXPOP_DATA_DIR at a fresh folder for runs that must not touch it.
// Pictures and clips are not loaded (a sound request names its clip all the same); add pictures to
// Engine().Service<eng::TextureLibrary>() before rendering.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/bubble_types.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"
#include "levels/level_error.hpp"
#include "rules/event_stream.hpp"

namespace eng {
class InputQueue;
class MemoryAnalyticsSink;
}  // namespace eng
class BubbleController;
class GameController;
class GameUI;

struct HarnessBubble {
  int row = 0;
  int column = 0;
  BubbleType type = BubbleType::Color;
  BubbleColor color = BubbleColor::None;
  bool operator==(const HarnessBubble&) const = default;
};

struct HarnessRules {
  GameState state = GameState::Playing;
  int score = 0;       // the record's Score
  int shotsLeft = 0;   // CurrentBallCount
  int totalShots = 0;  // TotalBallCount
  int stars = 0;       // Rate
  int gameScore = 0;   // best score of the level, with the remaining-shot bonus after a win
  int gameStars = 0;   // best rating of the level
  int targets = 0;     // target bubbles still on the board
  int targetsTotal = 0;
  bool running = false;  // the player may aim and shoot
};

struct ScoreGain {
  long long step = 0;
  int value = 0;
  eng::Vec2 pos;
};

struct HarnessEvent {
  long long step = 0;  // the step whose end delivered it
  GameEvent event;
};

// A sound the scene asked for, with its place among the events: `eventsBefore` events had been
// heard when it was asked for.
struct HarnessSound {
  long long step = 0;
  std::size_t eventsBefore = 0;
  eng::AudioRequest request;
};

struct EndGameCall {
  long long step = 0;
  GameState state = GameState::Playing;
  bool ended = false;  // false: the level had already ended and the call changed nothing
};

class GameHarness {
 public:
  struct Options {
    int level = 1;           // Global::Level while the level plays
    std::uint64_t seed = 1;  // the rules' random stream at every level start, and the looks
    bool tutorials = false;  // a level's tutorial opens as in play, over the board
  };

  GameHarness();
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Opens the game scene on this level document. A document that cannot be played opens the
  // scene all the same: it shows why (Failure()), as the game does for a broken level file.
  void OpenText(std::string document, const Options& options);
  void OpenFile(const std::string& path, const Options& options);
  // Opens the game scene on the level number's own file, as the game does.
  void OpenLevel(const Options& options);

  eng::Engine& Engine() { return *m_engine; }
  // Steps run so far (the engine's frame count).
  long long Now() const;
  void Steps(int count);
  void RunFor(double seconds);
  // Steps until `done()` holds after a step; false when it did not within `maxSteps`.
  bool RunUntil(const std::function<bool()>& done, int maxSteps);
  // Steps until the opening camera move has ended and the player may shoot.
  bool WaitForStage(int maxSteps = 1200);

  // Touches in screen points (reference units, origin at the bottom left), from the next step.
  eng::InputQueue& Input();
  void Tap(eng::Vec2 screenPoint);
  // Returns the step of the release.
  long long Drag(eng::Vec2 from, eng::Vec2 to, int moves);

  // Every bubble on the board, by row then column.
  std::vector<HarnessBubble> Board() const;
  HarnessRules Rules() const;
  const std::vector<ScoreGain>& Scores() const { return m_scores; }
  const std::vector<EndGameCall>& EndGames() const { return m_endGames; }
  // Every event the game scene published since the level was opened, in order.
  const std::vector<HarnessEvent>& Events() const { return m_events; }
  // Every request to the audio service since the level was opened, beyond the service's history.
  const std::vector<HarnessSound>& Sounds() const { return m_sounds; }
  const eng::MemoryAnalyticsSink& Analytics() const { return *m_analytics; }
  // Why the level could not start, when it could not.
  std::optional<LevelError> Failure() const;

  // The scene's controllers (null while the game scene is not open).
  GameController* Controller() const;
  BubbleController* BoardController() const;
  GameUI* Ui() const;

 private:
  void Open(const Options& options);
  void Attach();

  std::unique_ptr<eng::Engine> m_engine;
  eng::MemoryAnalyticsSink* m_analytics = nullptr;
  std::optional<std::string> m_document;  // the level every level number plays, when given
  std::string m_documentName;
  std::vector<ScoreGain> m_scores;
  std::vector<EndGameCall> m_endGames;
  std::vector<HarnessEvent> m_events;
  std::vector<HarnessSound> m_sounds;
  EventStream::Subscription m_listening;
};
