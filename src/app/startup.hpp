#pragma once
// What the program does before its first step: the assets, the lock on the data folder, the
// player's data, the art, the sounds, the scenes.
#include "app/options.hpp"
#include "engine/core/engine.hpp"

// Points the text resources at the game's assets folder, wherever the binary was started from.
// When there is none: false, after one clear message naming where it looked, if `required`.
bool UseAssetsFolder(bool required);

// Loads everything and opens the first scene the options ask for. False, after one clear message,
// when the game must not start: its assets are missing, or the game already runs in a window on
// this data folder. A window holds the data folder's lock until the process ends; headless runs
// take no lock, so they never stop the player's window nor wait for it.
bool StartUp(eng::Engine& engine, const AppOptions& options);
