// Any bytes handed to the legacy save reader: it must never crash, read out of bounds or allocate
// what a length field merely claims, and it must give either a record or a reason.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "player/legacy_save.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LegacyReadResult result = ReadLegacyPlayerData(std::span<const std::uint8_t>(data, size));
  if (result.player.has_value() == !result.error.empty()) std::abort();
  if (result.player) {
    // Every array comes from the file's own bytes, four per entry.
    for (const auto* array :
         {&result.player->BestScores, &result.player->LevelRatings, &result.player->SpecialBullets})
      if (array->size() * 4 > size) std::abort();
  }
  return 0;
}
