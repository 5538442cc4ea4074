#pragma once
// The game's animated figures: the name of each one's file under assets/rigs and the still
// picture it shows when that file cannot be read.
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/rig/rig_player.hpp"

namespace art {

struct FigureInfo {
  std::string_view name;
  std::string_view still;
  eng::Vec2 stillSize;  // figure units, the feet at the figure's origin
};

inline constexpr FigureInfo kHamster{"hamster", "rig/hamster/still", {150, 206}};
inline constexpr FigureInfo kMonkey{"monkey", "rig/monkey/still", {150, 180}};
// Every figure, for the preload screen's warm-up.
inline constexpr FigureInfo kFigures[] = {kHamster, kMonkey};

// Shows `figure` on `player` (its still picture when its file cannot be read); false then.
bool ShowFigure(eng::RigPlayer& player, const FigureInfo& figure);

}  // namespace art
