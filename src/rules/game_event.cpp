/*
 * Turns event kinds, sound cues and reactions into their names by using the enum value as an index
 * into a table. Each table must keep its enum's order, which nothing here checks. A value outside
 * the table gives an empty view.
 */
#include "rules/game_event.hpp"

#include <array>

std::string_view EventKindName(EventKind kind) {
  // The size follows GameEvent: with too few names the last entries are empty views, with too many
  // it does not compile.
  constexpr std::array<std::string_view, kEventKindCount> names = {
      "ShotFired",  "Landed",      "Popped",        "Dropped",     "Scored",      "Praise",       "Combo",
      "Confetti",   "Dim",         "PowerFill",     "PowerFull",   "Star",        "PowerButtons", "Sound",
      "Won",        "Lost",        "BallEffect",    "TargetFreed", "BladeFlight", "LightningRow", "Blast",
      "ShotsAdded", "FlowerBloom", "WarpRecolored", "Reacted"};
  const auto index = static_cast<std::size_t>(kind);
  return index < names.size() ? names[index] : std::string_view{};
}

std::string_view SoundCueName(SoundCue cue) {
  // This count is written by hand, so a cue added to the enum needs it raised as well as a name.
  constexpr std::array<std::string_view, 26> names = {
      "BallShot",    "PowerupShot", "BubbleBounce",     "BallPop",       "TargetBall",    "SwitchBubble",
      "PowerUpFill", "PowerUpFull", "CompleteBallShot", "CompleteBallX", "Bomb",          "TriBomb",
      "Dynamite",    "Hammer",      "Rainbow",          "Shuriken",      "LightningBall", "IceCrack",
      "BrickCrack",  "Metal",       "MetalVanish",      "MagicBrick",    "FragileBurst",  "Explosion1",
      "Explosion2",  "RainbowFlower"};
  const auto index = static_cast<std::size_t>(cue);
  return index < names.size() ? names[index] : std::string_view{};
}

std::string_view ReactionName(Reaction reaction) {
  constexpr std::array<std::string_view, 5> names = {"Cracked", "Swallowed", "ShellBroken", "Revealed",
                                                     "BallUsed"};
  const auto index = static_cast<std::size_t>(reaction);
  return index < names.size() ? names[index] : std::string_view{};
}
