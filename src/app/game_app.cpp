#include "app/game_app.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/bot_command.hpp"
#include "app/frame_stats.hpp"
#include "app/level_batch.hpp"
#include "app/scripted_shots.hpp"
#include "app/simulator.hpp"
#include "app/startup.hpp"
#include "engine/core/app_focus.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/fixed_step.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/frame_pacer.hpp"
#include "engine/render/frame_times.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/store/prefs.hpp"

namespace {
// A headless run without --frames stops after ten seconds of game time.
constexpr int kDefaultHeadlessFrames = 1200;

// Seconds since the process started, and the --stats record when asked for.
class RunClock {
 public:
  RunClock(std::chrono::steady_clock::time_point started, bool stats) : m_started(started) {
    if (stats) m_stats.emplace();
  }
  double Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
  }
  FrameStats* Stats() { return m_stats ? &*m_stats : nullptr; }

  void Step(eng::Engine& engine) {
    const double begin = m_stats ? Now() : 0.0;
    engine.Step();
    if (m_stats) m_stats->AddStep(Now() - begin);
  }

 private:
  std::chrono::steady_clock::time_point m_started;
  std::optional<FrameStats> m_stats;
};

bool SaveScreenshot(eng::SceneRenderer& scene, const std::string& path) {
  if (scene.RenderScreenshot(path)) {
    eng::Log::Info("screenshot saved to " + path);
    return true;
  }
  eng::Log::Error("cannot save the screenshot to " + path);
  return false;
}

int RunHeadless(eng::Engine& engine, const AppOptions& options, RunClock& run) {
  const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
  for (int i = 0; i < frames; ++i) run.Step(engine);
  if (options.screenshot.empty()) return 0;
  const PixelSize size = options.size.value_or(PixelSize{static_cast<int>(eng::Screen::kReferenceSize.x),
                                                         static_cast<int>(eng::Screen::kReferenceSize.y)});
  eng::HeadlessRenderer renderer(size.width, size.height);
  eng::SceneRenderer scene(engine, renderer);
  const double begin = run.Now();
  const bool saved = SaveScreenshot(scene, options.screenshot);
  if (run.Stats()) run.Stats()->AddFrame(run.Now(), run.Now() - begin);
  return saved ? 0 : 1;
}

// Steps on the wall clock, draws what changed at most at the display's rate, and sleeps in
// between until steps and a look are due or the player does something.
int RunWindowed(eng::Engine& engine, eng::Window& window, const AppOptions& options, RunClock& run) {
  eng::SceneRenderer scene(engine, window.GetRenderer());
  eng::FixedStepClock clock;
  eng::FramePacer pacer(window.RefreshRate());
  auto& input = engine.Service<eng::InputQueue>();
  auto& screen = engine.Service<eng::Screen>();
  double last = run.Now();
  // The first frame shows the scene after its first step, never the tree before it is laid out.
  long long due = 1;
  bool pending = false;  // a step ran (or the window lost its pixels) since the frame was looked at
  while (true) {
    const std::size_t waiting = input.Waiting();
    const eng::WindowEvents events = window.PumpEvents(input, screen);
    if (events.quit) break;
    if (input.Waiting() != waiting || events.exposed) pacer.Wake();
    if (events.background || events.foreground)
      engine.Service<eng::AppFocus>().SetBackground(events.background);
    if (events.exposed) {
      scene.Invalidate();
      pending = engine.Time().frameCount > 0;
    }
    const double now = run.Now();
    due += clock.Advance(now - last);
    last = now;
    if (options.frames >= 0) due = std::min(due, options.frames - engine.Time().frameCount);
    for (; due > 0; --due) {
      run.Step(engine);
      pending = true;
    }
    if (options.frames >= 0 && engine.Time().frameCount >= options.frames) {
      if (!options.screenshot.empty()) SaveScreenshot(scene, options.screenshot);
      break;
    }
    const double look = run.Now();
    if (pacer.FrameDue(look, pending)) {
      pending = false;
      const bool drew = scene.RenderChanges();
      pacer.Checked(look, drew);
      if (drew) {
        window.Present();
        engine.Service<eng::FrameTimes>().Shown(run.Now());
        if (run.Stats()) run.Stats()->AddFrame(run.Now(), run.Now() - look);
      }
    }
    const double awake = run.Now();
    window.WaitForEvent(pacer.SleepFor(awake, eng::Clock::kStep - clock.Leftover() - (awake - last)));
  }
  return 0;
}
}  // namespace

int RunApp(const AppOptions& options, std::chrono::steady_clock::time_point started) {
  if (options.sim) {
    // The simulator plays the level file it is given; without assets it still runs.
    UseAssetsFolder(false);
    return RunSimulator(*options.sim);
  }
  if (options.bot) {
    // The bots play shipped levels by number, so they need the assets; a level file does not.
    const bool found = UseAssetsFolder(false);
    if (!found && !options.bot->levelFile) {
      std::fprintf(stderr, "bot: no assets folder (set HEXPOP_ASSETS)\n");
      return 2;
    }
    return RunBot(*options.bot);
  }
  if (options.genLevels) {
    // Without assets the batch reads only the folders it is given or the data folder's.
    UseAssetsFolder(false);
    return RunLevelBatch(*options.genLevels);
  }
  eng::Log::SetVerbose(options.verbose);
  eng::Log::OpenFile(eng::DataPath("hexpop.log"));
  RunClock run(started, options.stats);
  // The window first: with no display there is nothing to start the game for. It stays hidden
  // until its first frame is drawn.
  std::unique_ptr<eng::Window> window;
  if (!options.headless) {
    eng::WindowOptions windowOptions;
    if (options.size) {
      windowOptions.width = options.size->width;
      windowOptions.height = options.size->height;
    }
    windowOptions.visible = false;
    window = std::make_unique<eng::Window>(windowOptions);
    if (!window->Ok()) return 1;  // the window logged why, on the console too
  }
  eng::Engine engine;
  // A headless run without a screenshot shows nothing, ever.
  engine.SetDrawsFrames(window || !options.screenshot.empty());
  if (!StartUp(engine, options)) return 1;
  // Seeded once start-up has drawn what it draws, right before the first scene builds: a seed
  // then plays the same game as the simulator's.
  if (options.seed) eng::Random::Shared().Seed(*options.seed);
  AddScriptedShots(engine, options.shots);
  const int status = window ? RunWindowed(engine, *window, options, run) : RunHeadless(engine, options, run);
  // Values set without a save of their own are kept too.
  eng::Prefs::Instance().Save();
  if (run.Stats()) {
    run.Stats()->EndRun(run.Now());
    std::fputs(run.Stats()->Report().c_str(), stdout);
  }
  return status;
}
