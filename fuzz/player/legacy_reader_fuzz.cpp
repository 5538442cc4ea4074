// Any bytes handed to the legacy save reader: it must never crash, read out of bounds or allocate
// what a length field merely claims, and it must give either a record or a reason. A record it
// gives holds only what earlier versions could have saved.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "player/legacy_save.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kLegacySaveMaxBytes) return 0;  // the file reader refuses these before parsing
  const LegacyReadResult result = ReadLegacyPlayerData(std::span<const std::uint8_t>(data, size));
  if (result.player.has_value() == !result.error.empty()) std::abort();
  if (!result.player) return 0;
  // Every array comes from the file's own bytes, four per entry.
  for (const auto* array :
       {&result.player->BestScores, &result.player->LevelRatings, &result.player->SpecialBullets})
    if (array->size() * 4 > size) std::abort();
  if (result.player->BestScores.size() > Constants::LevelLimit ||
      result.player->LevelRatings.size() > Constants::LevelLimit)
    std::abort();
  for (const int score : result.player->BestScores)
    if (score < 0) std::abort();
  for (const int rating : result.player->LevelRatings)
    if (rating < 0 || rating > 3) std::abort();
  return 0;
}
