// The game scene's costs: a level parsed, laid out and panned onto, and one step of play on a
// board of 500 bubbles. Levels are full rows of colour bubbles; 200 rows is the largest board
// the model holds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bubbles/bubble_controller.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs.hpp"
#include "game/game_controller.hpp"
#include "game/game_harness.hpp"
#include "levels/level_document.hpp"

namespace {

std::string FullRows(int rows) {
  XMLLevel level;
  level.Rows = rows;
  level.Columns = 11;
  level.TotalBalls = 50;
  level.RatingScores = std::vector<int>{1000, 2000, 3000};
  int colour = 0;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < (row % 2 ? 10 : 11); ++column)
      level.Tiles.push_back({static_cast<int>(BubbleType::Color), 1 + (colour++ % 7), row, column});
  return WriteLevelDocument(level);
}

// Progress goes to a scratch folder, the log stays quiet.
void Quietly() {
  static const bool ready = [] {
    const std::string folder = (std::filesystem::temp_directory_path() / "hexpop-bench-game").string();
    ::setenv("HEXPOP_DATA_DIR", folder.c_str(), 1);
    eng::ResetDataFolder();
    eng::Prefs::ReloadInstance();
    eng::Log::SetEchoToStderr(false);
    return true;
  }();
  benchmark::DoNotOptimize(ready);
}

bool StageReady(GameHarness& harness) {
  GameController* game = harness.Controller();
  return game && game->StageReady();
}

// Building the scene, reading the level and laying the board out: the first step runs the
// level start up to its short wait.
void BM_OpenAndLayOutLevel(benchmark::State& state) {
  Quietly();
  const std::string document = FullRows(static_cast<int>(state.range(0)));
  GameHarness harness;
  for (auto _ : state) {
    harness.OpenText(document, {1, 1});
    harness.Steps(1);
  }
  state.counters["bubbles"] = static_cast<double>(harness.BoardController()->BubblesList().size());
}
BENCHMARK(BM_OpenAndLayOutLevel)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);

// The whole opening: layout, the camera move down onto the stage, input enabled.
void BM_OpenAndPanOntoStage(benchmark::State& state) {
  Quietly();
  const std::string document = FullRows(static_cast<int>(state.range(0)));
  GameHarness harness;
  long long steps = 0;
  for (auto _ : state) {
    harness.OpenText(document, {1, 1});
    const long long start = harness.Now();
    if (!harness.RunUntil([&] { return StageReady(harness); }, 10000)) state.SkipWithError("no stage");
    steps = harness.Now() - start;
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_OpenAndPanOntoStage)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);

// One step of a level in play: physics, the board, the cannon, routines and tweens.
void BM_StepBoardOf500(benchmark::State& state) {
  Quietly();
  GameHarness harness;
  harness.OpenText(FullRows(48), {1, 1});  // 24 x 11 + 24 x 10 = 504 bubbles
  if (!harness.WaitForStage(10000)) state.SkipWithError("no stage");
  for (auto _ : state) harness.Steps(1);
  state.counters["bubbles"] = static_cast<double>(harness.BoardController()->BubblesList().size());
}
BENCHMARK(BM_StepBoardOf500)->Unit(benchmark::kMicrosecond);

}  // namespace
