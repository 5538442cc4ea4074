/*
 * Watches the application's focus in Update and acts only when it changes. Going to the background
 * saves the time scale and the mute state before overriding them, and coming back writes the saved
 * values back. Start asks for the secure interstitial in advance.
 */
#include "ads/general_controller.hpp"

#include "ads/ad_manager.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/app_focus.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

GeneralController::GeneralController() { s_instance = this; }

GeneralController::~GeneralController() {
  if (s_instance == this) s_instance = nullptr;
}

void GeneralController::Start() {
  if (AdManager* ads = AdManager::Instance()) ads->RequestInterstitialSecure();
}

void GeneralController::Update(float) {
  const bool background = eng::Engine::Current().Service<eng::AppFocus>().InBackground();
  // This guard keeps OnBackground from running twice in a row, which would save time scale 0 and
  // the muted state as the values to restore.
  if (background == m_background) return;
  m_background = background;
  if (background)
    OnBackground();
  else
    OnForeground();
}

void GeneralController::OnBackground() {
  eng::Log::Info("the game went to the background: play and sound held");
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialSecure();
  eng::Engine& engine = eng::Engine::Current();
  m_timeScale = engine.Time().timeScale;
  engine.MutableTime().timeScale = 0.0f;
  auto& audio = engine.Service<eng::AudioService>();
  m_wasMuted = audio.Muted();
  audio.SetMuted(true);
}

void GeneralController::OnForeground() {
  eng::Log::Info("the game is back in front: play and sound go on");
  eng::Engine& engine = eng::Engine::Current();
  engine.MutableTime().timeScale = m_timeScale;
  engine.Service<eng::AudioService>().SetMuted(m_wasMuted);
}
