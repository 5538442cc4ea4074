#pragma once
// Where the game finds the file of a level: 300 authored levels shipped as text resources, and
// level numbers above 300 replaying files 100 to 299 in a cycle of 200.
#include <string>
#include <string_view>

#include "levels/xml_level.hpp"

namespace LevelData {
inline constexpr std::string_view Path = "Levels/Level";             // authored levels
inline constexpr std::string_view PathPattern = "Patterns/Pattern";  // generator patterns
}  // namespace LevelData

inline constexpr int kLevelLimit = 300;

// The level file number for level number `levelNumber` (300 -> 300, 301 -> 101, 500 -> 100).
// Numbers below 1 come back unchanged; they have no file.
constexpr int LevelFileNumber(int levelNumber) {
  return levelNumber <= kLevelLimit ? levelNumber : (levelNumber - kLevelLimit) % 200 + 100;
}

// "Levels/Level17": the text resource of level file 17.
std::string LevelResourcePath(int fileNumber);
// The same level as a file below the data folder ("Resources/Levels/Level17.xml"), where the
// editors and the generator write.
std::string LevelDataFilePath(int fileNumber);

// The level to play for level number `levelNumber`: read from its resource and checked with
// CheckPlayable. A missing file is an error here too (the game cannot start without one); every
// error is also written to the log.
LevelLoad LoadPlayableLevel(int levelNumber);
