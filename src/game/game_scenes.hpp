#pragma once
// The scene of a level: "Game", which plays level Global::Level and returns to the level map
// "MapLevelUnLimit" (ui/flow). To open the game on level N:
//   Global::Level = N;  engine.LoadScene(kGameScene);
#include <cstdint>
#include <functional>
#include <optional>

#include "levels/xml_level.hpp"
#include "rules/board_layout.hpp"
#include "ui/flow/scene_names.hpp"

namespace eng {
class Engine;
}

struct GameSceneOptions {
  // Where a level number's level comes from; empty: the level files (LoadPlayableLevel).
  std::function<LevelLoad(int level)> levelSource;
  // Every level starts the rules' random stream from this seed, so a seed gives the same game
  // wherever it is played; none: the stream runs on from wherever it is.
  std::optional<std::uint64_t> seed;
  // A level's tutorial opens the first time it is played; scripted play goes without.
  bool tutorials = true;
};

// The scene values of the board, shared with tools that lay boards out the same way; the rules
// build the same board from them (rules/board_layout.hpp holds them).
struct GameSceneLayout {
  static constexpr float kCellSize = BoardLayout::kCellSize;
  static constexpr float kCellOffsetY = BoardLayout::kCellOffsetY;
  static constexpr int kRowsOnScreen = BoardLayout::kRowsOnScreen;
  static constexpr float kTopOffset = BoardLayout::kTopOffset;
  static constexpr float kAnchorY = BoardLayout::kAnchorY;
  static constexpr float kCannonY = BoardLayout::kCannonY;
};

void RegisterGameScenes(eng::Engine& engine, GameSceneOptions options = {});
