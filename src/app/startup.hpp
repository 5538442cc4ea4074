#pragma once
// What the program does before its first step: the player's data, the art, the sounds, the scenes.
#include "app/options.hpp"
#include "engine/core/engine.hpp"

// Loads everything and opens the first scene the options ask for.
void StartUp(eng::Engine& engine, const AppOptions& options);
