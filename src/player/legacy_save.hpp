#pragma once
// The legacy save file "qx2.gd": one PlayerData record written by the .NET binary serializer in
// earlier versions of the game. Read once, by the first start-up of this version; never written.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "player/player_data.hpp"

inline constexpr const char* kLegacySaveFileName = "qx2.gd";
// A real save is about 3 KB; anything far larger is not one, and is not read into memory.
inline constexpr std::size_t kLegacySaveMaxBytes = 1 << 20;

struct LegacyReadResult {
  // The record as the file holds it: fields the file lacks are 0, arrays it lacks (or holds as
  // null) are empty. Per-level slots are bounded as earlier versions wrote them: at most
  // Constants::LevelLimit of each, scores not below 0, ratings 0 to 3.
  std::optional<PlayerData> player;
  std::string error;  // why the file is not a player record, when `player` is empty
};

// Finds the PlayerData record's fields by member name; any bytes are safe to pass.
LegacyReadResult ReadLegacyPlayerData(std::span<const std::uint8_t> bytes);

// Reads the file at `path`; a missing, unreadable or oversized file, or one that is not a regular
// file (a pipe, a device), is an error like any other.
LegacyReadResult ReadLegacyPlayerFile(const std::string& path);
