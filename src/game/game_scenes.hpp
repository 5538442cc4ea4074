#pragma once
// The scene of a level: "Game", which plays level Global::Level and returns to the level map
// "MapLevelUnLimit" (ui/flow). To open the game on level N:
//   Global::Level = N;  engine.LoadScene(kGameScene);
#include <cstdint>
#include <functional>
#include <optional>

#include "levels/xml_level.hpp"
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
};

// The scene values of the board, shared with tools that lay boards out the same way.
struct GameSceneLayout {
  static constexpr float kCellSize = 64.0f;
  static constexpr float kCellOffsetY = 7.0f;
  static constexpr int kRowsOnScreen = 13;
  // The board starts under the HUD's top bar (GameUiLayout::kTopBarHeight), which it never hides.
  static constexpr float kTopOffset = 150.0f;
  // The anchor (the top of the visible board) in the board's space: 640 - kTopOffset.
  static constexpr float kAnchorY = 490.0f;
  // Where the cannon's mouth sits in the camera's view.
  static constexpr float kCannonY = -500.0f;
};

void RegisterGameScenes(eng::Engine& engine, GameSceneOptions options = {});
