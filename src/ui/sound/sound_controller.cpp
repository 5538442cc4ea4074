#include "ui/sound/sound_controller.hpp"

#include "engine/store/prefs.hpp"
#include "player/pref_keys.hpp"

SoundController::SoundController()
    : m_isSoundOn(eng::Prefs::Instance().GetInt(PrefKey::SoundOn, 1) == 1),
      m_isMusicOn(eng::Prefs::Instance().GetInt(PrefKey::MusicOn, 1) == 1) {}

SoundController& SoundController::Instance() {
  static SoundController instance;
  return instance;
}

void SoundController::ToggleSound(bool isOn, bool /*withSound*/) {
  m_isSoundOn = isOn;
  eng::Prefs::Instance().SetInt(PrefKey::SoundOn, isOn ? 1 : 0);
  eng::Prefs::Instance().Save();
}

void SoundController::ToggleMusic(bool isOn, bool /*withSound*/) {
  m_isMusicOn = isOn;
  eng::Prefs::Instance().SetInt(PrefKey::MusicOn, isOn ? 1 : 0);
  eng::Prefs::Instance().Save();
}
