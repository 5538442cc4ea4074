#pragma once
// `hexpop sim`: plays a level file headless with scripted shots and prints what happened as JSON
// lines on stdout (one per shot, then a final one). The same seed and shots print the same bytes.
#include <cstdio>

#include "app/options.hpp"

// Writes the JSON lines to `out` and a level that cannot be played as one line naming the file
// and the reason to `errors`. Returns the exit status: 0 when the level was played, 2 when not.
// `stepsRun`, when given, receives the steps of game time the scene played (none on the rules alone).
int RunSimulator(const SimOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr,
                 long long* stepsRun = nullptr);
