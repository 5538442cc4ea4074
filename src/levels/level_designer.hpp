#pragma once
// The designed progression of levels 11 to 200. Each level's board is drawn from a recipe that
// its number decides (how tall, how many colours, which shape, how the colours lie), so the same
// program always writes the same levels and a change to the progression shows as a change of
// the files it writes. The shots and star thresholds of a designed board are only a first guess:
// `hexpop bot --design` sets the shipped ones from measured play, aiming at TargetWinRate.
#include <span>
#include <string_view>
#include <vector>

#include "board/bubble_types.hpp"
#include "levels/xml_level.hpp"

inline constexpr int kFirstDesignedLevel = 11;
inline constexpr int kLastDesignedLevel = 200;
inline constexpr int kDesignedColumns = 11;

enum class BoardShape {
  Full,     // every cell
  Funnel,   // wide at the top, narrowing downwards
  Chevron,  // deep at the sides, shallow in the middle
  Waves,    // a bottom edge that rises and falls
  Pillars,  // a top bar with columns hanging from it
  Arch,     // a thick top with two legs
  Ring,     // full, with a hole in the middle
  Lattice,  // full, pierced by a regular grid of holes
  Diamond,  // hung from a bar by a short neck
};

enum class ColorLayout {
  Bands,     // horizontal bands
  Stripes,   // vertical stripes
  Diagonal,  // slanting bands
  Blobs,     // patches around scattered centres, mirrored left to right
  Scatter,   // small clumps, mirrored left to right
};

// A kind of bubble the progression places on designed boards and the level that brings it in: a
// rest level (the easiest of its block) holding a few of them low on the board, where the first
// shots reach them; later levels mix the kinds brought in so far.
struct KindIntroduction {
  BubbleType type;
  int level;
};
std::span<const KindIntroduction> IntroducedKinds();

struct KindPlacement {
  BubbleType type = BubbleType::Color;
  int count = 0;
  bool low = false;  // in the board's lowest rows, where the first shots land
};

struct LevelRecipe {
  int rows = 0;
  int colors = 0;  // distinct colours on the board, 3 to 6
  BoardShape shape = BoardShape::Full;
  ColorLayout layout = ColorLayout::Bands;
  int patch = 0;  // how many bubbles a patch of one colour holds, roughly (Blobs, Scatter)
  // Bubbles of other kinds put in place of colour bubbles. A level with targets is won by
  // freeing them all.
  std::vector<KindPlacement> kinds;
};

// The recipe of level `number` (kFirstDesignedLevel..kLastDesignedLevel).
LevelRecipe RecipeOf(int number);
// The board of level `number` built from its recipe; every bubble hangs (is joined to the top
// row). Its shots and thresholds are rough and meant to be tuned.
XMLLevel DesignLevel(int number);

std::string_view ShapeName(BoardShape shape);
std::string_view LayoutName(ColorLayout layout);

// The noisy player's win rate the shots of level `number` (1..300) are set for: over every ten
// levels it falls from a rest to the block's hardest level, with a breather in the middle, and
// the blocks slowly get harder. It never asks for less than kTargetWinRateLow.
double TargetWinRate(int number);
inline constexpr double kTargetWinRateLow = 0.32;
// No shipped level's measured noisy win rate may lie below this (the README says why).
inline constexpr double kWinRateFloor = 0.25;
