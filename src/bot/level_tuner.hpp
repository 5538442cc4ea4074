#pragma once
// Sets a level's shots and star thresholds from measured play. The noisy player plays the level
// with shots to spare on a set of seeds; since its game does not depend on how many shots are
// left, the shots each win took say at once how often it would win with any number of shots.
// The shots are the fewest with which it wins the wanted share of its games; the star thresholds
// come from the scores of those wins. The careful player must win the tuned level too.
#include <cstdint>
#include <optional>

#include "levels/xml_level.hpp"

struct TuningPlan {
  double winRate = 0.5;            // the noisy player's wanted win rate
  int plays = 200;                 // noisy games measured
  std::uint64_t firstSeed = 1001;  // apart from the report's seeds, so the report is a fresh look
};

struct TunedLevel {
  XMLLevel level;              // the board as given, with tuned shots and thresholds
  double measuredWinRate = 0;  // the noisy player's, on the plan's seeds, at the tuned shots
  int carefulToSpare = 0;      // shots the careful player left at the tuned shots
};

// Nothing when the careful player cannot win the level within the shots its noisy wins allow
// (or the noisy player never wins): such a board needs another design, not more shots.
std::optional<TunedLevel> TuneLevel(const XMLLevel& board, const TuningPlan& plan);
