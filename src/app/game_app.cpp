#include "app/game_app.hpp"

#include <SDL.h>

#include "app/simulator.hpp"
#include "app/startup.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/fixed_step.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/headless_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/store/prefs.hpp"

namespace {
// A headless run without --frames stops after ten seconds of game time.
constexpr int kDefaultHeadlessFrames = 1200;

bool SaveScreenshot(eng::SceneRenderer& scene, const std::string& path) {
  if (scene.RenderScreenshot(path)) {
    eng::Log::Info("screenshot saved to " + path);
    return true;
  }
  eng::Log::Error("cannot save the screenshot to " + path);
  return false;
}

int RunHeadless(eng::Engine& engine, const AppOptions& options) {
  const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
  engine.Steps(frames);
  if (options.screenshot.empty()) return 0;
  const PixelSize size = options.size.value_or(PixelSize{static_cast<int>(eng::Screen::kReferenceSize.x),
                                                         static_cast<int>(eng::Screen::kReferenceSize.y)});
  eng::HeadlessRenderer renderer(size.width, size.height);
  eng::SceneRenderer scene(engine, renderer);
  return SaveScreenshot(scene, options.screenshot) ? 0 : 1;
}

int RunWindowed(eng::Engine& engine, const AppOptions& options) {
  eng::WindowOptions windowOptions;
  if (options.size) {
    windowOptions.width = options.size->width;
    windowOptions.height = options.size->height;
  }
  eng::Window window(windowOptions);
  if (!window.Ok()) return 1;
  eng::SceneRenderer scene(engine, window.GetRenderer());
  eng::FixedStepClock clock;
  auto& input = engine.Service<eng::InputQueue>();
  auto& screen = engine.Service<eng::Screen>();
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  while (true) {
    const eng::WindowEvents events = window.PumpEvents(input, screen);
    if (events.quit) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    int due = clock.Advance(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    if (options.frames >= 0) due = std::min<long long>(due, options.frames - engine.Time().frameCount);
    engine.Steps(due);
    if (options.frames >= 0 && engine.Time().frameCount >= options.frames) {
      if (!options.screenshot.empty()) SaveScreenshot(scene, options.screenshot);
      break;
    }
    scene.Render();
    window.Present();
  }
  return 0;
}
}  // namespace

int RunApp(const AppOptions& options) {
  if (options.sim) return RunSimulator(*options.sim);
  eng::Log::SetVerbose(options.verbose);
  eng::Log::OpenFile(eng::DataPath("hexpop.log"));
  if (options.seed) eng::Random::Shared().Seed(*options.seed);
  eng::Engine engine;
  StartUp(engine, options);
  const int status = options.headless ? RunHeadless(engine, options) : RunWindowed(engine, options);
  // Values set without a save of their own are kept too.
  eng::Prefs::Instance().Save();
  return status;
}
