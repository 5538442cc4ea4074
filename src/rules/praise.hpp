#pragma once
// The praise a shot earns for the bubbles it popped: confetti for 20 or more, "Awesome!" for 15,
// "Great!" for 10, "Cool" for 6; nothing for fewer.
#include <optional>

#include "rules/game_event.hpp"

std::optional<GameEvent> PraiseFor(int poppedInShot);
