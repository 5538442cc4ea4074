#pragma once
// The names of the player record's parts, as the data controller's Data map knows them.
#include <array>
#include <string_view>

enum class PlayerDataKey {
  BestScore = 0,
  CurrentLevel = 1,
  LevelRating = 2,
  Coin = 3,
  Life = 4,
  CharacterID = 5,
  GuidePowerup = 6,
  CharacterUnlocked = 7,
};

inline constexpr std::array<PlayerDataKey, 8> kPlayerDataKeys = {
    PlayerDataKey::BestScore,    PlayerDataKey::CurrentLevel,
    PlayerDataKey::LevelRating,  PlayerDataKey::Coin,
    PlayerDataKey::Life,         PlayerDataKey::CharacterID,
    PlayerDataKey::GuidePowerup, PlayerDataKey::CharacterUnlocked};

// The enumerator's own name ("BestScore").
constexpr std::string_view PlayerDataKeyName(PlayerDataKey key) {
  constexpr std::array<std::string_view, 8> names = {
      "BestScore", "CurrentLevel", "LevelRating",  "Coin",
      "Life",      "CharacterID",  "GuidePowerup", "CharacterUnlocked"};
  const auto index = static_cast<std::size_t>(key);
  return index < names.size() ? names[index] : std::string_view{};
}
