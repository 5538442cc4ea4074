#pragma once
// `hexpop bot`: plays levels with the player bots and prints each game as a JSON line; writes
// solution certificates (--certify) and the difficulty report (--report).
#include <cstdio>

#include "app/options.hpp"

// Returns the exit status: 0 when every game was played (and every certificate or report
// written), 1 when a careful game's scene check disagreed or a file could not be written, 2 when
// a level cannot be played.
int RunBot(const BotOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);
