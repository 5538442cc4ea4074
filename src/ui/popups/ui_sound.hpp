#pragma once
// Plays one interface clip (the names of UISfxController and GameSfxController) when sound is on,
// on the interface's effect channel. The audio service records the request either way.
#include <string_view>

void PlayUiSound(std::string_view clip);
