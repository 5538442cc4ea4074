#pragma once
// The simulator's form of a game event: one JSON object with the kind under "event" and the
// event's own fields (cells as [row, column], points as [x, y]).
#include <nlohmann/json.hpp>

#include "board/bubble_types.hpp"
#include "engine/audio/audio_service.hpp"
#include "rules/game_event.hpp"

nlohmann::ordered_json EventJson(const GameEvent& event);

// A sound the game asked for, in the same form: "PlaySound" with its clip and effect channel
// (1 to 3), "PlayMusic" with its clip, "StopMusic"; and the volume it plays at.
nlohmann::ordered_json SoundJson(const eng::AudioRequest& request);

// A level's state as the simulator's lines name it: "Playing", "Win", "Lose".
const char* GameStateName(GameState state);
