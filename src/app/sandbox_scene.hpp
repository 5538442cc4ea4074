#pragma once
// "Sandbox": every picture of the game in a grid above a box of balls bouncing between two walls,
// for looking at the art and the physics without a level.
#include <string>
#include <vector>

#include "engine/core/engine.hpp"

inline constexpr const char* kSandboxScene = "Sandbox";

// `pictures` names the pictures of the texture library to lay out.
void RegisterSandboxScene(eng::Engine& engine, std::vector<std::string> pictures);
