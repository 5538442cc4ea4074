/*
 * Keeps the two sound switches and routes each clip to an audio channel. Play requests and toggles
 * alike pass through ApplySwitches, which brings the current engine's volumes into line before a
 * clip is requested. A toggle changes its member first, then stores and saves it, then applies it.
 * The shared instance starts from the stored values, and ApplyStoredSwitches reads them again on
 * request.
 */
#include "ui/sound/sound_controller.hpp"

#include "engine/audio/audio_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/store/prefs.hpp"
#include "player/pref_keys.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {
constexpr eng::AudioChannel kEffects[] = {eng::AudioChannel::Effect1, eng::AudioChannel::Effect2,
                                          eng::AudioChannel::Effect3};

void SetVolume(eng::AudioService& audio, eng::AudioChannel channel, bool on) {
  const float volume = on ? 1.0f : 0.0f;
  if (audio.Volume(channel) != volume) audio.SetVolume(channel, volume);
}
}  // namespace

SoundController::SoundController()
    : m_isSoundOn(eng::Prefs::Instance().GetInt(PrefKey::SoundOn, 1) == 1),
      m_isMusicOn(eng::Prefs::Instance().GetInt(PrefKey::MusicOn, 1) == 1) {}

SoundController& SoundController::Instance() {
  static SoundController instance;
  return instance;
}

eng::AudioService* SoundController::ApplySwitches() const {
  if (!eng::Engine::HasCurrent()) return nullptr;
  auto& audio = eng::Engine::Current().Service<eng::AudioService>();
  if (audio.MasterVolume() != kMixLevel) audio.SetMasterVolume(kMixLevel);
  for (eng::AudioChannel channel : kEffects) SetVolume(audio, channel, m_isSoundOn);
  SetVolume(audio, eng::AudioChannel::Music, m_isMusicOn);
  return &audio;
}

void SoundController::PlaySingle(std::string_view clip) {
  eng::AudioService* audio = ApplySwitches();
  if (audio == nullptr) return;
  // Effect3 is the fallback and is not tested: with Effect1 and Effect2 both sounding, the clip
  // goes there whatever it is playing.
  eng::AudioChannel channel = eng::AudioChannel::Effect3;
  for (eng::AudioChannel candidate : {eng::AudioChannel::Effect1, eng::AudioChannel::Effect2}) {
    if (!audio->IsPlaying(candidate)) {
      channel = candidate;
      break;
    }
  }
  audio->Play(channel, clip);
}

void SoundController::PlayRandom(const ClipList& list, eng::Random& random) { PlaySingle(list.Pick(random)); }

void SoundController::PlayMusic(std::string_view clip) {
  // With music switched off the clip is still requested, at volume 0.
  if (eng::AudioService* audio = ApplySwitches()) audio->PlayMusic(clip);
}

void SoundController::ApplyStoredSwitches() {
  const eng::Prefs& prefs = eng::Prefs::Instance();
  // Going through the toggles rewrites the stored value: a stored 5 counts as off and goes back as
  // 0. Passing false leaves out the confirmation clip.
  ToggleSound(prefs.GetInt(PrefKey::SoundOn, 1) == 1, false);
  ToggleMusic(prefs.GetInt(PrefKey::MusicOn, 1) == 1, false);
}

void SoundController::ToggleSound(bool isOn, bool withSound) {
  m_isSoundOn = isOn;
  eng::Prefs::Instance().SetInt(PrefKey::SoundOn, isOn ? 1 : 0);
  eng::Prefs::Instance().Save();
  ApplySwitches();
  if (withSound) PlaySingle(UISfxController::SfxSettingSound);
}

void SoundController::ToggleMusic(bool isOn, bool withSound) {
  m_isMusicOn = isOn;
  eng::Prefs::Instance().SetInt(PrefKey::MusicOn, isOn ? 1 : 0);
  eng::Prefs::Instance().Save();
  ApplySwitches();
  // The confirmation uses an effect channel, so it follows the sound switch: turning music off can
  // still be heard while sound is on.
  if (withSound) PlaySingle(UISfxController::SfxSettingMusic);
}
