/*
 * Hands the player its fallback still, centred half its height up so the feet meet the origin,
 * before asking for the figure by name.
 */
#include "art/figures.hpp"

#include <string>

namespace art {

bool ShowFigure(eng::RigPlayer& player, const FigureInfo& figure) {
  player.SetStill(std::string(figure.still), figure.stillSize, {0.0f, figure.stillSize.y * 0.5f});
  return player.SetFigure(figure.name);
}

}  // namespace art
