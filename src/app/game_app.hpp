#pragma once
// Start-up and the main loop of the game, in a window or headless.
#include "app/options.hpp"

// Runs the program as the options say; returns the process exit status.
int RunApp(const AppOptions& options);
