// Feeds arbitrary bytes to the level reader. It must answer every input with exactly one of a
// level or an error, and any level it accepts must come back unchanged from a write and a re-read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "levels/level_document.hpp"
#include "levels/level_rules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelLoad load = ParseLevelDocument(text, "fuzz");
  if (load.level.has_value() == load.error.has_value()) std::abort();
  if (!load.level) return 0;
  (void)CheckPlayable(*load.level, "fuzz");
  const LevelLoad again = ParseLevelDocument(WriteLevelDocument(*load.level), "rewritten");
  if (!again.level || !(*again.level == *load.level)) std::abort();
  return 0;
}
