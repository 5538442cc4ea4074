#pragma once
// Fixed values of the game: reference screen, per-level slot count, resource paths, collider tags.
#include <string_view>

#include "engine/core/math.hpp"

struct Constants {
  static constexpr int ScreenWidth = 1280;
  static constexpr int ScreenHeight = 720;
  // Replaced when a scene starts by the reference resolution of its main canvas.
  static inline eng::Vec2 ScreenResolution{1280.0f, 720.0f};
  // Per-level slots of the player record.
  static constexpr int LevelLimit = 300;
  static constexpr int CharacterLimit = 20;
  static constexpr std::string_view StoreURL =
      "https://play.google.com/store/apps/details?id=com.hexpop.game";

  struct LevelData {
    static constexpr std::string_view Path = "Levels/Level";
    static constexpr std::string_view PathPattern = "Patterns/Pattern";
  };

  // Collider tags.
  struct Tag {
    static constexpr std::string_view Border = "Border";
    static constexpr std::string_view BorderTop = "BorderTop";
    static constexpr std::string_view Bubble = "Bubble";
  };
};
