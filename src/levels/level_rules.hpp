#pragma once
// What a level needs beyond a well-formed grid before the game can play it. Patterns and
// editor drafts need not pass; the game controller refuses a level that does not.
#include <optional>
#include <string_view>

#include "levels/level_error.hpp"
#include "levels/xml_level.hpp"

// Nothing when `level` can be played; otherwise why not: fewer than three star thresholds, a
// third threshold that is not above 0 (scores are divided by it), no shot (such a level never
// ends), fewer than two columns (odd rows would have no cell), or a tile past the end of an odd
// row (odd rows hold one cell fewer, so the board has no such cell).
std::optional<LevelError> CheckPlayable(const XMLLevel& level, std::string_view source);
