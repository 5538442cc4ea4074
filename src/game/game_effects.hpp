#pragma once
// The game scene's effect objects: the pools of the HUD's floating texts and of the lightning
// bubble's beam (one ObjectPoolManager; every copy puts itself back when it is done), and the light dots
// along the play area's edges that come on for the last shots.
#include "engine/core/math.hpp"

namespace eng {
class Engine;
class Node;
}  // namespace eng
class EdgeEffect;
class ObjectPoolManager;

// The lightning bubble's beam across its row, spawned at (0, the row's y) under the board's field.
// (The lightning ball's bolt is the bullets' "LightningEffect".)
inline constexpr const char* kLightningRowPool = "LightningRow";

// Seconds a floating score and a combo text stay before they go back to their pools.
inline constexpr float kScoreTextSeconds = 0.9f;
inline constexpr float kComboTextSeconds = 0.7f;
inline constexpr float kLightningSeconds = 0.45f;

// The pools, made ready at once: texts under `hudEffects`, beams under `boardField`.
ObjectPoolManager& AddGameEffectPools(eng::Engine& engine, eng::Node& hudEffects, eng::Node* boardField);

// Two strips of dots down the left and right edges of the play area, between the top and bottom
// bars of the HUD `root`; hidden until shown.
EdgeEffect& BuildPlayEdges(eng::Node& root);
