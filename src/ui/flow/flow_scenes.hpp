#pragma once
// The scenes around the levels: the splash, the preload screen, the home screen and the level
// map. Start-up opens the splash; from there the chain runs by itself to the map.
namespace eng {
class Engine;
}

void RegisterFlowScenes(eng::Engine& engine);

// Each scene's builder (registered by RegisterFlowScenes).
void BuildSplashScene(eng::Engine& engine);
void BuildPreloadScene(eng::Engine& engine);
void BuildHomeScene(eng::Engine& engine);
void BuildMapScene(eng::Engine& engine);
