#include "app/game_app.hpp"

#include "engine/core/data_folder.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace {
// A headless run without --frames stops after ten seconds of game time.
constexpr int kDefaultHeadlessFrames = 1200;

int RunHeadless(eng::Engine& engine, const AppOptions& options) {
  const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
  engine.Steps(frames);
  return 0;
}
}  // namespace

int RunApp(const AppOptions& options) {
  eng::Log::OpenFile(eng::DataPath("hexpop.log"));
  eng::Engine engine;
  if (options.headless) return RunHeadless(engine, options);
  eng::Log::Error("the window is not available in this build; use --headless");
  return 1;
}
