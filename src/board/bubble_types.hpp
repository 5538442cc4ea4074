#pragma once
// The enums every subsystem shares: what a bubble is, its colour, and the state of a level.
// The numbers are stored in level files and preference keys; never renumber them.
#include <array>
#include <string_view>

enum class BubbleType {
  Target = 0,
  MagicBrick = 1,
  Brick = 2,
  Lightning = 3,
  RainbowFlower = 4,
  Ice = 5,
  Iron = 6,
  Bubble = 7,
  BombH = 8,
  BombH3 = 9,
  Plus3 = 10,
  Fire = 11,
  BulletStart = 12,
  Color = 13,
  Dynamite = 14,
  Hammer = 15,
  Bomb = 16,
  Bomb3 = 17,
  Rainbow = 18,
  Shuriken = 19,
  Magic = 20,
  ColorIce = 21,
  Warp = 22,
  LightBullet = 23,
};
inline constexpr int kBubbleTypeCount = 24;

enum class BubbleColor { None = 0, Red = 1, Blue = 2, Yellow = 3, Green = 4, Cyan = 5, Orange = 6, Purple = 7 };
inline constexpr int kBubbleColorCount = 8;

// The colours random draws come from: the same numbers as BubbleColor, without Yellow.
enum class BubbleColorExcludeYellow { None = 0, Red = 1, Blue = 2, Green = 4, Cyan = 5, Orange = 6, Purple = 7 };
inline constexpr std::array<BubbleColorExcludeYellow, 7> kBubbleColorExcludeYellowValues = {
    BubbleColorExcludeYellow::None,  BubbleColorExcludeYellow::Red,    BubbleColorExcludeYellow::Blue,
    BubbleColorExcludeYellow::Green, BubbleColorExcludeYellow::Cyan,   BubbleColorExcludeYellow::Orange,
    BubbleColorExcludeYellow::Purple};

enum class GameState { Playing = 0, Lose = 1, Win = 2 };
enum class GameMode { Normal = 0, Hard = 1, Endless = 2 };
enum class GameBoost { Plus3 = 0, Fire = 1, Lightning = 2, Hammer = 3, TripleBomb = 4, Rainbow = 5 };

// The enumerator's own name ("Color", "Iron"): pooled bubble objects are named by it.
constexpr std::string_view BubbleTypeName(BubbleType type) {
  constexpr std::array<std::string_view, kBubbleTypeCount> names = {
      "Target", "MagicBrick", "Brick", "Lightning", "RainbowFlower", "Ice",      "Iron",   "Bubble",
      "BombH",  "BombH3",     "Plus3", "Fire",      "BulletStart",   "Color",    "Dynamite", "Hammer",
      "Bomb",   "Bomb3",      "Rainbow", "Shuriken", "Magic",        "ColorIce", "Warp",   "LightBullet"};
  const int index = static_cast<int>(type);
  return index >= 0 && index < kBubbleTypeCount ? names[static_cast<std::size_t>(index)] : std::string_view{};
}

constexpr std::string_view BubbleColorName(BubbleColor color) {
  constexpr std::array<std::string_view, kBubbleColorCount> names = {"None",  "Red",    "Blue",  "Yellow",
                                                                      "Green", "Cyan",   "Orange", "Purple"};
  const int index = static_cast<int>(color);
  return index >= 0 && index < kBubbleColorCount ? names[static_cast<std::size_t>(index)] : std::string_view{};
}
