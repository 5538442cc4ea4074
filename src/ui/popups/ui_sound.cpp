#include "ui/popups/ui_sound.hpp"

#include "engine/audio/audio_service.hpp"
#include "engine/core/engine.hpp"
#include "ui/sound/sound_controller.hpp"

void PlayUiSound(std::string_view clip) {
  if (clip.empty() || !eng::Engine::HasCurrent() || !SoundController::Instance().IsSoundOn()) return;
  eng::Engine::Current().Service<eng::AudioService>().Play(eng::AudioChannel::Effect3, clip);
}
