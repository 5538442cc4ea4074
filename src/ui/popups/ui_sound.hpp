#pragma once
// Plays one interface clip (the names of UISfxController and GameSfxController) through the sound
// controller: on its first free effect channel, silent while sound is off, recorded either way.
#include <string_view>

void PlayUiSound(std::string_view clip);
