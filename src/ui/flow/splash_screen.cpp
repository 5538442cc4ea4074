#include "ui/flow/splash_screen.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "ui/flow/flow_scenes.hpp"
#include "ui/flow/scene_names.hpp"
#include "ui/flow/title_screen.hpp"

// The first frame is drawn after the first step: the preload scene replaces the splash at the
// end of the second, once the splash has been on screen.
void SplashScreen::Update(float /*deltaTime*/) {
  if (++m_updates == 2) eng::Engine::Current().LoadScene(kPreloadScene);
}

void BuildSplashScene(eng::Engine& engine) {
  eng::Node& canvas = BuildTitleCanvas(engine);
  BuildTitle(canvas, 120.0f);
  engine.CreateNode("SplashScreen")->AddComponent<SplashScreen>();
}
