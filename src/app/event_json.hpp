#pragma once
// The simulator's form of a game event: one JSON object with the kind under "event" and the
// event's own fields (cells as [row, column], points as [x, y]).
#include <nlohmann/json.hpp>

#include "rules/game_event.hpp"

nlohmann::ordered_json EventJson(const GameEvent& event);
