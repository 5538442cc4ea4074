#pragma once
// The replay / quit confirmation of a level: a plain yes / no question ("Replay?", "QUIT GAME?")
// that the HUD fills and answers.
#include "ui/popups/simple_popup.hpp"

class ReplayPopup : public SimplePopup {
 public:
  // Builds the question's look under `parent` (hidden and inactive; activate it to wire it).
  static ReplayPopup* Build(eng::Node& parent);
};
