// Start-up as the program does it (headless): from an empty engine to the splash's first drawn
// frame, and on to the level map's first frame; then the level map while a finger drags it, a
// step at a time (the game's work), and the same with the frame drawn in software.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/options.hpp"
#include "app/startup.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/store/prefs.hpp"
#include "player/pref_keys.hpp"
#include "ui/flow/scene_names.hpp"

namespace {

// A data folder of its own, so a benchmark never touches the player's progress.
void UseScratchData(int currentLevel) {
  static std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "hexpop-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
  }();
  ::setenv("HEXPOP_DATA_DIR", folder.c_str(), 1);
  eng::ResetDataFolder();
  eng::Prefs& prefs = eng::Prefs::ReloadInstance();
  prefs.SetInt(PrefKey::FirstTimePlay, 0);
  prefs.SetInt(PrefKey::CurrentLevel, currentLevel);
  prefs.Save();
}

AppOptions Headless() {
  AppOptions options;
  options.headless = true;
  return options;
}

void BM_StartUpToSplashFrame(benchmark::State& state) {
  UseScratchData(1);
  for (auto _ : state) {
    eng::Engine engine;
    StartUp(engine, Headless());
    engine.Step();
    eng::HeadlessRenderer renderer;
    eng::SceneRenderer scene(engine, renderer);
    scene.Render();
  }
}
BENCHMARK(BM_StartUpToSplashFrame)->Unit(benchmark::kMillisecond);

void BM_StartUpToMapFrame(benchmark::State& state) {
  UseScratchData(14);
  for (auto _ : state) {
    eng::Engine engine;
    StartUp(engine, Headless());
    eng::HeadlessRenderer renderer;
    eng::SceneRenderer scene(engine, renderer);
    engine.Step();
    scene.Render();  // the splash
    while (engine.ActiveSceneName() != kMapScene) engine.Step();
    engine.Step();
    scene.Render();
  }
}
BENCHMARK(BM_StartUpToMapFrame)->Unit(benchmark::kMillisecond);

// A finger moving up and down the map, 12 units a step, held past the drag threshold: every
// step scrolls the map, and now and then a piece is moved round and renumbered.
void DragMap(benchmark::State& state, bool draw) {
  UseScratchData(137);
  eng::Engine engine;
  StartUp(engine, Headless());
  while (engine.ActiveSceneName() != kMapScene) engine.Step();
  engine.Steps(10);
  eng::HeadlessRenderer renderer;
  eng::SceneRenderer scene(engine, renderer);
  auto& input = engine.Service<eng::InputQueue>();
  float y = 200.0f;
  float dy = 12.0f;
  input.ScheduleDown(engine.Time().frameCount + 1, {360.0f, y});
  engine.Step();
  for (auto _ : state) {
    y += dy;
    if (y > 1100.0f || y < 180.0f) dy = -dy;
    input.ScheduleMove(engine.Time().frameCount + 1, {360.0f, y});
    engine.Step();
    if (draw) scene.RenderChanges();
  }
}
void BM_MapDragStep(benchmark::State& state) { DragMap(state, false); }
void BM_MapDragStepAndDraw(benchmark::State& state) { DragMap(state, true); }
BENCHMARK(BM_MapDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapDragStepAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
