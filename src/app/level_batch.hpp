#pragma once
// `hexpop gen-levels`: levels stacked from pattern files, written as level files for the content
// pipeline. The same seed and patterns write the same bytes.
#include <cstdio>

#include "app/options.hpp"

// Prints one line per level written to `out`, and to `errors` one line per broken pattern file
// (by name, skipped) and per level not written. Returns 0 when every level was written, else 1.
int RunLevelBatch(const GenLevelsOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);
