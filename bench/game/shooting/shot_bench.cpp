// The cost of play in the game scene: one step while a shot flies, lands and resolves on a board
// of 500 bubbles, the cannon's search for the colours a straight shot can reach, and the shot's
// path over a full screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bubbles/bubble_controller.hpp"
#include "game/game_harness.hpp"
#include "player/data_controller.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/touch_pad.hpp"

namespace {

// `rows` full rows in runs of three colours that differ from row to row.
std::string FullBoard(int rows, int shots) {
  std::string tiles;
  int count = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < (r % 2 ? 10 : 11); ++c, ++count)
      tiles += "<Tile><ID>13</ID><Color>" + std::to_string(1 + (c / 3 + r) % 7) + "</Color><X>" +
               std::to_string(r) + "</X><Y>" + std::to_string(c) + "</Y></Tile>";
  return "<Level><Rows>" + std::to_string(rows) + "</Rows><Columns>11</Columns><TotalBalls>" +
         std::to_string(shots) +
         "</TotalBalls><RatingScores><RatingScores>1</RatingScores><RatingScores>2</RatingScores>"
         "<RatingScores>3</RatingScores></RatingScores><Tiles>" +
         tiles + "</Tiles></Level>";
}

struct Scene {
  GameHarness harness;
  explicit Scene(int rows) {
    setenv("HEXPOP_DATA_DIR", "/tmp/hexpop-bench", 1);
    DataController::StartUp();
    harness.OpenText(FullBoard(rows, 9999), {1, 5});  // the most shots a level may give
    harness.WaitForStage();
  }
  CannonController& Cannon() { return *CannonController::Instance(); }
  bool Ready() {
    CannonController& c = Cannon();
    return c.GetBubble(0) && c.isPrepareBallDone && !c.isSwitching && c.canShoot;
  }
};

void BM_StepDuringAShotOn500Bubbles(benchmark::State& state) {
  Scene scene(48);  // 48 rows of 11 and 10: 504 bubbles
  float angle = -40.0f;
  long long settledTurns = scene.Cannon().checkedTurns;
  bool inShot = false;
  for (auto _ : state) {
    if (!inShot) {
      state.PauseTiming();
      scene.harness.RunUntil([&] { return scene.Ready(); }, 1200);
      scene.harness.Tap(TouchPad::ScreenPointForAngle(angle));
      angle = angle >= 40.0f ? -40.0f : angle + 7.0f;
      settledTurns = scene.Cannon().checkedTurns;
      inShot = true;
      state.ResumeTiming();
    }
    scene.harness.Steps(1);
    if (scene.Cannon().checkedTurns > settledTurns) inShot = false;
  }
  state.counters["bubbles"] = static_cast<double>(scene.harness.BoardController()->BubblesList().size());
}
BENCHMARK(BM_StepDuringAShotOn500Bubbles)->Unit(benchmark::kMicrosecond);

void BM_ReachableColoursOnAFullScreen(benchmark::State& state) {
  Scene scene(13);  // the window's 13 rows, full
  BubbleController& board = *scene.harness.BoardController();
  for (auto _ : state) benchmark::DoNotOptimize(board.GetColorCanShoot(nullptr));
  state.counters["reachable"] = static_cast<double>(board.listCanShot.size());
}
BENCHMARK(BM_ReachableColoursOnAFullScreen)->Unit(benchmark::kMicrosecond);

// The shot's whole path (every reflection, the stop) from the mouth over a full screen of
// bubbles, for aims across the arc.
void BM_ShotPathOnAFullScreen(benchmark::State& state) {
  Scene scene(13);
  BubbleController& board = *scene.harness.BoardController();
  const eng::Vec2 mouth = scene.Cannon().BulletBase->Position();
  float angle = -74.0f;
  std::size_t points = 0;
  for (auto _ : state) {
    const ShotPath path = board.TraceShot(mouth, ShotDirection(angle + 90.0f));
    points += path.points.size();
    benchmark::DoNotOptimize(path);
    angle = angle >= 74.0f ? -74.0f : angle + 1.3f;
  }
  state.counters["bubbles"] = static_cast<double>(board.BubblesList().size());
  state.counters["points per path"] = static_cast<double>(points) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShotPathOnAFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
