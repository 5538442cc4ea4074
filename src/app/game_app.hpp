#pragma once
// Start-up and the main loop of the game, in a window or headless.
#include <chrono>

#include "app/options.hpp"

// Runs the program as the options say; returns the process exit status. `started` is when the
// process began, for the time to the first frame.
int RunApp(const AppOptions& options, std::chrono::steady_clock::time_point started);
