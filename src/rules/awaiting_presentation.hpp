#pragma once
// The events the rules already report but the game does not show or play yet. Whoever adds the
// presentation of a kind removes its line here; a test prints the list, so the gap stays in view.
#include <array>
#include <string_view>

#include "rules/game_event.hpp"

struct AwaitingPresentation {
  EventKind kind;
  std::string_view what;  // what the player will see or hear
};

// Every kind the rules report is shown or played now; a new kind waiting for its looks adds a line.
inline constexpr std::array<AwaitingPresentation, 0> kAwaitingPresentation = {};

constexpr bool IsAwaitingPresentation(EventKind kind) {
  for (const AwaitingPresentation& entry : kAwaitingPresentation)
    if (entry.kind == kind) return true;
  return false;
}
