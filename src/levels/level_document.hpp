#pragma once
// The level document format: root "Level" with "Rows", "Columns", "TotalBalls", "RatingScores"
// (items also named "RatingScores") and "Tiles" of "Tile" ("ID", "Color", "X", "Y"). Children
// may come in any order; unknown elements are ignored; a missing scalar reads as 0.
#include <string>
#include <string_view>

#include "levels/xml_level.hpp"

// The board model holds rows 0 to 199; wider than this no board fits between the walls.
inline constexpr int kMaxLevelRows = 200;
inline constexpr int kMaxLevelColumns = 64;
inline constexpr std::size_t kMaxLevelDocumentBytes = 8u << 20;

// Parses a document and checks that it describes a grid: UTF-8 text without NUL bytes,
// well-formed, root "Level", whole numbers, at most kMaxTotalBalls shots and rating scores within
// kMaxRatingScore of 0 (level_numbers.hpp), 0..kMaxLevelRows rows and 0..kMaxLevelColumns
// columns, every tile a known bubble kind and colour inside the grid, no cell twice. `source`
// names the file in the error; file text quoted in it is cut short and made printable.
// Whether the level can be played (its star thresholds) is LevelRules' question.
LevelLoad ParseLevelDocument(std::string_view text, std::string_view source);

// The document for `level`: UTF-8 with the XML declaration, two-space indentation.
std::string WriteLevelDocument(const XMLLevel& level);
