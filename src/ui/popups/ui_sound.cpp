/*
 * Plays a named clip through the shared sound controller; an empty name plays nothing.
 */
#include "ui/popups/ui_sound.hpp"

#include "ui/sound/sound_controller.hpp"

void PlayUiSound(std::string_view clip) {
  if (!clip.empty()) SoundController::Instance().PlaySingle(clip);
}
