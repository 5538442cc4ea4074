#pragma once
// Players that play a level on the rules alone: a careful one that weighs every aim and the swap
// on the real rules before each shot, and a noisy one that plays like a person (a few degrees off,
// now and then careless), whose win rate over many seeds says how hard a level is for people.
//
// A turn's choices are the balls the player can load (the loaded one, the carried one after a
// swap) and the aims. Special and power balls, once a level grants them, are more balls to load;
// the players weigh them as they weigh the carried ball.
#include <cstdint>
#include <string>
#include <vector>

#include "board/bubble_types.hpp"
#include "levels/xml_level.hpp"

struct BotGame {
  GameState state = GameState::Playing;
  int shotsUsed = 0;     // balls fired
  int shotsToSpare = 0;  // of the level's shots, those a win left unfired
  int score = 0;
  int stars = 0;
  // The simulator's shot list for this game: angles in degrees and "s" for a swap.
  std::vector<std::string> shots;
};

// The person the noisy player stands for; docs/bot.md says where the values come from.
struct NoisyPerson {
  double aimErrorDegrees = 1.5;  // standard deviation of the aim's error
  double aimStepDegrees = 4.0;   // how far apart the aims a person weighs are
  double swapChance = 0.5;       // how often the carried ball is thought of at all
  double carelessChance = 0.15;  // how often a shot goes anywhere that lands
};

// The careful player: its aims are on a grid of half degrees, so its shot list replays exactly.
BotGame PlayCareful(const XMLLevel& level, int levelNumber, std::uint64_t seed);
// The noisy player; the same seed plays the same game.
BotGame PlayNoisy(const XMLLevel& level, int levelNumber, std::uint64_t seed, const NoisyPerson& person = {});

// An angle as the simulator's shot list writes it: "30", "-12.5".
std::string ShotText(float angle);
