#pragma once
// The player record the data controller owns for the run. Progress itself lives in the
// preference store; the record is rebuilt at every start-up (see DataController).
#include <array>
#include <vector>

#include "board/bubble_types.hpp"
#include "player/constants.hpp"

struct PlayerData {
  // Best score and star rating per level slot; filled only by the legacy migration. Slot i is
  // level i + 1.
  std::vector<int> BestScores = std::vector<int>(Constants::LevelLimit, 0);
  // Highest unlocked level; levels 1 to CurrentLevel are playable. Loading makes it at least 1.
  int CurrentLevel = 0;
  std::vector<int> LevelRatings = std::vector<int>(Constants::LevelLimit, 0);
  int TotalCoin = 0;
  int TotalLives = 0;
  int CharacterID = 0;
  int TotalGuideLinePowerups = 0;
  // Owned count of each special bullet, indexed by its BubbleType value; empty until loading,
  // then one zeroed entry per BubbleType.
  std::vector<int> SpecialBullets;
  // Balls bought with coins, by BubbleType value: they last the run, as the coins do, and join a
  // slot's count at every level start until used.
  std::array<int, kBubbleTypeCount> BoughtBullets{};
};
