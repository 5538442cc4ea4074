/*
 * Drives the real game scene step by step and records what it reports. The constructor swaps the
 * outside services for local ones and hooks the listeners; the Open functions then choose where
 * levels come from, clear the records and load the scene. Whenever the game scene loads, Attach
 * hooks the new controller. Entries are stamped with the engine's frame count, so the lists can be
 * compared with each other.
 */
#include "game/game_harness.hpp"

#include <algorithm>

#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "engine/core/random.hpp"
#include "engine/core/stepping.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/analytics.hpp"
#include "engine/store/text_resource.hpp"
#include "game/game_controller.hpp"
#include "game/game_scenes.hpp"
#include "game/game_ui.hpp"
#include "levels/level_catalog.hpp"
#include "levels/level_document.hpp"
#include "levels/level_rules.hpp"
#include "player/global.hpp"
#include "ui/flow/flow_scenes.hpp"

GameHarness::GameHarness() : m_engine(std::make_unique<eng::Engine>()) {
  eng::Engine& engine = *m_engine;
  engine.Service<eng::LocalAdNetwork>().SetPolicy(eng::AdPolicy::Instant());
  auto sink = std::make_unique<eng::MemoryAnalyticsSink>();
  // The service owns the sink after the move, so the plain pointer is taken first; it is good only
  // while the service keeps that sink.
  m_analytics = sink.get();
  engine.Service<eng::Analytics>().SetSink(std::move(sink));
  // Play time in game time: a replay measures the same.
  GameController::NowMilliseconds = [&engine] {
    // Seconds become whole milliseconds, the fraction cut off: 1.5 gives 1500.
    return static_cast<std::int64_t>(engine.Time().unscaledTime * 1000.0);
  };

  m_listening = engine.Service<GameEvents>().Stream().Subscribe([this](const GameEvent& event) {
    m_events.push_back({Now(), event});
  });
  engine.Service<eng::AudioService>().SetRequestListener([this](const eng::AudioRequest& request) {
    // The event count is read as the sound is asked for: after three events it is 3, which orders
    // sounds and events within the same step.
    m_sounds.push_back({Now(), m_events.size(), request});
  });
  // A replay or the next level loads the scene again: listen to the new controller too.
  engine.OnSceneLoaded([this](const std::string& name) {
    if (name == kGameScene) Attach();
  });
}

GameHarness::~GameHarness() {
  // The clock is static and refers to this engine, so it must be cleared before the engine goes.
  GameController::NowMilliseconds = nullptr;  // the next controller takes the wall clock again
  // Members are destroyed in reverse order of declaration, which would leave the engine for last.
  // Reset here, it goes while the lists its callbacks write to still exist.
  m_engine.reset();
}

void GameHarness::OpenText(std::string document, const Options& options) {
  m_document = std::move(document);
  m_documentName = "(given text)";
  Open(options);
}

void GameHarness::OpenFile(const std::string& path, const Options& options) {
  // An unreadable file reads as an empty document, which the level reader names as broken.
  m_document = eng::ReadWholeFile(path).value_or(std::string{});
  m_documentName = path;
  Open(options);
}

void GameHarness::OpenLevel(const Options& options) {
  // With no document held, the level source falls back to the level number's own file.
  m_document.reset();
  Open(options);
}

void GameHarness::Open(const Options& options) {
  // Every level of this run starts the rules' stream from the seed; looks start from it too.
  GameSceneOptions scene;
  scene.seed = options.seed;
  scene.tutorials = options.tutorials;
  // The document is looked up when a level loads, not here, so a replay or the next level plays
  // the same text whatever its number.
  scene.levelSource = [this](int level) -> LevelLoad {
    if (!m_document) return LoadPlayableLevel(level);
    LevelLoad load = ParseLevelDocument(*m_document, m_documentName);
    if (load.level) {
      if (std::optional<LevelError> error = CheckPlayable(*load.level, m_documentName)) {
        // A document can parse and still be unplayable. The level is dropped and the reason put in
        // its place, so the scene gets either a level to play or an error to show.
        load.level.reset();
        load.error = std::move(error);
      }
    }
    return load;
  };
  RegisterGameScenes(*m_engine, std::move(scene));
  // The scenes a level leaves for, so the game's way out can be followed.
  RegisterFlowScenes(*m_engine);
  eng::Random::Shared().Seed(options.seed);
  // The level number must be set before the scene is loaded, as the scene starts from it.
  Global::Level = options.level;
  // Emptied before the load, so that what the new scene reports while starting is kept and nothing
  // of the previous run remains.
  m_scores.clear();
  m_endGames.clear();
  m_events.clear();
  m_sounds.clear();
  m_engine->LoadScene(kGameScene);
}

// The observers are fields of one controller and are lost with it, which is why they are set again
// after every load of the game scene.
void GameHarness::Attach() {
  GameController* game = GameController::instance();
  if (!game) return;
  game->onScoreGained = [this](int value, eng::Vec2 pos) { m_scores.push_back({Now(), value, pos}); };
  game->onEndGame = [this](GameState state, bool ended) { m_endGames.push_back({Now(), state, ended}); };
}

long long GameHarness::Now() const { return m_engine->Time().frameCount; }

void GameHarness::Steps(int count) { m_engine->Steps(count); }

void GameHarness::RunFor(double seconds) { eng::RunFor(*m_engine, seconds); }

bool GameHarness::RunUntil(const std::function<bool()>& done, int maxSteps) {
  // A negative result means the condition was not met within the steps allowed; zero or more
  // counts as success.
  return eng::RunUntil(*m_engine, done, maxSteps) >= 0;
}

bool GameHarness::WaitForStage(int maxSteps) {
  return RunUntil(
      [this] {
        // The controller is fetched anew at each check, since it may not exist yet during the
        // first steps.
        GameController* game = Controller();
        return game && game->StageReady();
      },
      maxSteps);
}

eng::InputQueue& GameHarness::Input() { return m_engine->Service<eng::InputQueue>(); }

// Input is scheduled for the coming step: after 100 steps the tap goes to step 101.
void GameHarness::Tap(eng::Vec2 screenPoint) { Input().ScheduleTap(Now() + 1, screenPoint); }

long long GameHarness::Drag(eng::Vec2 from, eng::Vec2 to, int moves) {
  return Input().ScheduleDrag(Now() + 1, from, to, moves);
}

std::vector<HarnessBubble> GameHarness::Board() const {
  std::vector<HarnessBubble> out;
  BubbleController* board = BoardController();
  if (!board) return out;
  for (const BaseBubble* bubble : board->BubblesList()) {
    const Cell cell = bubble->GetMatrixPos();
    // Values are copied out, so the list stays valid after the bubbles themselves are gone.
    out.push_back({cell.row, cell.column, bubble->GetDataType(), bubble->GetColor()});
  }
  // Sorted so that boards compare equal whatever order the controller holds its bubbles in: row 1
  // column 5 comes before row 2 column 0.
  std::sort(out.begin(), out.end(), [](const HarnessBubble& a, const HarnessBubble& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return out;
}

// Combines two sources: the controller's level score and rating, and the record of what the player
// has been shown. With no controller or no record, the fields concerned keep their defaults, so a
// state of Playing alone does not prove that a level is running.
HarnessRules GameHarness::Rules() const {
  HarnessRules rules;
  GameController* game = Controller();
  if (!game) return rules;
  rules.gameScore = game->GameScore;
  rules.gameStars = game->GameRate;
  rules.running = game->isGameRunning;
  if (const ::Game* record = game->Game()) {
    rules.state = record->State();
    rules.score = record->Score();
    rules.shotsLeft = record->CurrentBallCount();
    rules.totalShots = record->TotalBallCount();
    rules.stars = record->Rate();
    rules.targets = record->TargetBallCount();
    rules.targetsTotal = record->TargetBallTotalCount();
  }
  return rules;
}

std::optional<LevelError> GameHarness::Failure() const {
  GameController* game = Controller();
  return game ? game->LevelFailure() : std::nullopt;
}

// The instances are asked for on each call and not stored, because a replay or the next level
// replaces them.
GameController* GameHarness::Controller() const { return GameController::instance(); }
BubbleController* GameHarness::BoardController() const { return BubbleController::Instance(); }
GameUI* GameHarness::Ui() const { return GameUI::Instance(); }
