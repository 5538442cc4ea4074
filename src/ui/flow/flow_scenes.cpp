/*
 * Binds the five flow scene names to their builders; the two preload names lead to the same
 * builder, which gets no sign of which one was opened.
 */
#include "ui/flow/flow_scenes.hpp"

#include "engine/core/engine.hpp"
#include "ui/flow/scene_names.hpp"

void RegisterFlowScenes(eng::Engine& engine) {
  engine.RegisterScene(kSplashScene, [](eng::Engine& e, eng::Node&) { BuildSplashScene(e); });
  engine.RegisterScene(kPreloadScene, [](eng::Engine& e, eng::Node&) { BuildPreloadScene(e); });
  engine.RegisterScene(kPreloadSceneShort, [](eng::Engine& e, eng::Node&) { BuildPreloadScene(e); });
  engine.RegisterScene(kHomeScene, [](eng::Engine& e, eng::Node&) { BuildHomeScene(e); });
  engine.RegisterScene(kMapScene, [](eng::Engine& e, eng::Node&) { BuildMapScene(e); });
}
