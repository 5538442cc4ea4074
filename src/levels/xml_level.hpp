#pragma once
// The level record: a level (or a generator pattern) as its XML document holds it. The game
// controller owns the record of the level being played; the editors and the generator read and
// write the same documents as plain files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/level_error.hpp"

// One occupied cell.
struct XMLTile {
  int ID = 0;     // BubbleType value
  int Color = 0;  // BubbleColor value (used by Color and ColorIce tiles)
  int X = 0;      // row, 0 at the top
  int Y = 0;      // column, 0 at the left
  bool operator==(const XMLTile&) const = default;
};

struct LevelLoad;
struct LevelSave;

struct XMLLevel {
  int Rows = 0;
  int Columns = 0;
  int TotalBalls = 0;
  // Star thresholds for one, two and three stars; absent, not empty, in a fresh record.
  std::optional<std::vector<int>> RatingScores;
  std::vector<XMLTile> Tiles;

  bool operator==(const XMLLevel&) const = default;

  // Reads the text resource at `path` ("Levels/Level17"). A resource that does not exist gives
  // no level and no log line; a damaged one gives the error, also written to the log.
  static LevelLoad LoadFromResources(std::string_view path);
  // Reads the file at the file-system path `path`; a missing file gives no level, silently.
  static LevelLoad Load(const std::string& path);
  // Writes the document to `path` through a temporary file renamed over it, so a failed save
  // leaves any previous file whole. The folder must exist.
  LevelSave Save(const std::string& path) const;
};

// The outcome of reading a level document: a level, nothing (no such file), or an error.
struct LevelLoad {
  std::optional<XMLLevel> level;
  std::optional<LevelError> error;

  bool Missing() const { return !level && !error; }
  explicit operator bool() const { return level.has_value(); }
};

// The outcome of writing one.
struct LevelSave {
  std::optional<LevelError> error;
  bool Ok() const { return !error; }
  explicit operator bool() const { return Ok(); }
};
