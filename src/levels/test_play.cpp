/*
 * Holds at most one test level in a function-local static, which the setter replaces and each load
 * consults by level number.
 */
#include "levels/test_play.hpp"

#include "engine/core/log.hpp"
#include "levels/level_catalog.hpp"
#include "levels/level_rules.hpp"

namespace {
std::optional<TestPlayLevel>& Slot() {
  static std::optional<TestPlayLevel> level;
  return level;
}
}  // namespace

void SetTestPlayLevel(std::optional<TestPlayLevel> level) { Slot() = std::move(level); }

const std::optional<TestPlayLevel>& CurrentTestPlayLevel() { return Slot(); }

LevelLoad LoadLevelForPlay(int levelNumber) {
  const std::optional<TestPlayLevel>& test = Slot();
  if (!test || test->number != levelNumber) return LoadPlayableLevel(levelNumber);
  LevelLoad load = XMLLevel::Load(test->path);  // logs a damaged file itself
  std::optional<LevelError> problem;
  // Load reports a missing file without an error, so one is made here. A damaged file leaves
  // `problem` empty and is returned with its own error.
  if (load.Missing()) problem = LevelError{test->path, "not found"};
  if (load) problem = CheckPlayable(*load.level, test->path);
  if (!problem) return load;
  eng::Log::Error(problem->Message());
  return LevelLoad{std::nullopt, std::move(problem)};
}
