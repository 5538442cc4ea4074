// Feeds arbitrary bytes to the level reader. It must answer every input with exactly one of a
// level or an error, any level it accepts must come back unchanged from a write and a re-read,
// its numbers must stay within the bounds that keep every sum of a game in range, and a level the
// playability check passes must be one that can end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "levels/level_document.hpp"
#include "levels/level_numbers.hpp"
#include "levels/level_rules.hpp"

namespace {
// The most a level could ever score: every cell dropped, every shot left over at the end, and
// every shot a bubble that pops, with the save-me shots on top.
std::int64_t HighestScore(const XMLLevel& level) {
  const std::int64_t cells = std::int64_t{level.Rows} * level.Columns;
  const std::int64_t shots = std::int64_t{level.TotalBalls} + 5 + 3;
  return (cells + shots) * 200 + shots * 250;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelLoad load = ParseLevelDocument(text, "fuzz");
  if (load.level.has_value() == load.error.has_value()) std::abort();
  if (!load.level) {
    for (const char c : load.error->reason)
      if (static_cast<unsigned char>(c) < 0x20) std::abort();  // file text is shown escaped
    return 0;
  }
  const XMLLevel& level = *load.level;
  if (text.find('\0') != std::string_view::npos || size > kMaxLevelDocumentBytes) std::abort();
  if (level.TotalBalls > kMaxTotalBalls) std::abort();
  if (level.RatingScores)
    for (const int score : *level.RatingScores)
      if (score > kMaxRatingScore || score < -kMaxRatingScore) std::abort();
  if (!CheckPlayable(level, "fuzz")) {
    if (level.TotalBalls < 1 || level.Columns < 2) std::abort();
    if (HighestScore(level) > std::numeric_limits<int>::max()) std::abort();
  }
  const LevelLoad again = ParseLevelDocument(WriteLevelDocument(level), "rewritten");
  if (!again.level || !(*again.level == level)) std::abort();
  return 0;
}
