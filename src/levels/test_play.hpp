#pragma once
// A level an editor hands to the game to try out: the file it has just saved, played in place of
// the shipped level of the same number until an editor opens again.
#include <optional>
#include <string>

#include "levels/xml_level.hpp"

struct TestPlayLevel {
  int number = 0;
  std::string path;
};

void SetTestPlayLevel(std::optional<TestPlayLevel> level);
const std::optional<TestPlayLevel>& CurrentTestPlayLevel();

// The level to play for `levelNumber`: the test-play file when it is that number's (checked with
// CheckPlayable as any level), else LoadPlayableLevel's.
LevelLoad LoadLevelForPlay(int levelNumber);
