#pragma once
// Plays a list of shots in the running game as the player would, one tap on the play area per
// angle (degrees, 0 straight up, positive to the left), each once the cannon is ready again after
// the last; an empty entry presses the back key then. For headless pictures of a level in play:
// --shots with --headless --frames.
#include <optional>
#include <vector>

namespace eng {
class Engine;
}

void AddScriptedShots(eng::Engine& engine, std::vector<std::optional<double>> shots);
