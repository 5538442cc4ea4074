#pragma once
// The sound and music switches as the player sees them: a round button whose icon shows the
// switch's state (crossed out when off). A press flips the sound controller's switch, which
// stores it and plays its confirmation; the settings panel and the game's pause menu both use them.
#include "engine/core/math.hpp"

namespace eng {
class Node;
class Toggle;
}  // namespace eng

enum class SoundSwitch { Sound, Music };

struct SoundSwitchArt {
  static constexpr const char* kButton = "ui/button/round";
  static const char* OnIcon(SoundSwitch which) {
    return which == SoundSwitch::Sound ? "ui/icon/sound" : "ui/icon/music";
  }
  static const char* OffIcon(SoundSwitch which) {
    return which == SoundSwitch::Sound ? "ui/icon/sound/off" : "ui/icon/music/off";
  }
};

// Dresses `slot` (a node with a rectangle) as the switch and binds it to the sound controller;
// it shows the controller's state now. Returns the toggle.
eng::Toggle& AddSoundSwitch(eng::Node& slot, SoundSwitch which);

// Shows the controller's current state on a switch, without flipping anything.
void ShowSoundSwitchState(eng::Toggle& toggle, SoundSwitch which);
