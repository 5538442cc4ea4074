#pragma once
// Why a level file could not be used: which file, and what is wrong with it, in words a player
// or a level author can act on.
#include <string>

struct LevelError {
  std::string file;
  std::string reason;

  // "Level file Levels/Level17: <reason>"
  std::string Message() const { return "Level file " + file + ": " + reason; }
  bool operator==(const LevelError&) const = default;
};
