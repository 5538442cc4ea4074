#include "ads/ad_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/routine/routine_system.hpp"
#include "player/global.hpp"

AdManager::AdManager() { s_instance = this; }

AdManager::~AdManager() {
  if (s_instance == this) s_instance = nullptr;
}

void AdManager::Awake() {
  if (!network) network = &eng::Engine::Current().Service<eng::LocalAdNetwork>();
  network->Initialize(AppID);
  m_powerBall.id = InterstitialPowerBall;
  m_powerBall.loading = &adsPowerBallIsLoading;
  m_pickPowerBall.id = InterstitialPickPowerBall;
  m_pickPowerBall.loading = &adsPickPowerBallIsLoading;
}

void AdManager::RequestInterstitialPowerBall() { Request(m_powerBall); }
void AdManager::RequestInterstitialPickPowerBall() { Request(m_pickPowerBall); }

void AdManager::Request(Unit& unit) {
  if (!network) return;
  unit.ad = network->CreateInterstitial(unit.id);
  unit.ad->SetListener([this, &unit](eng::AdEvent event) { OnEvent(unit, event); });
  unit.ad->Load();
  *unit.loading = true;
}

void AdManager::ShowInterstitialPowerBall(std::function<void()> fallback) {
  Show(m_powerBall, std::move(fallback), true);
}

void AdManager::ShowInterstitialPickPowerBall(std::function<void()> fallback) {
  Show(m_pickPowerBall, std::move(fallback), false);
}

void AdManager::Show(Unit& unit, std::function<void()> fallback, bool toast) {
  isShowingAdsPowerBall = true;
  if (unit.ad && unit.ad->IsLoaded() && !*unit.loading) {
    unit.ad->Show();
    return;
  }
  if (toast && showToast) showToast("Ads was not loaded !");
  Request(unit);
  if (fallback) fallback();
}

void AdManager::OnEvent(Unit& unit, eng::AdEvent event) {
  switch (event) {
    case eng::AdEvent::Loaded:
      eng::Log::Info("HandleInterstitialLoaded event received.");
      *unit.loading = false;
      Deliver(unit, ResultAdsPowerBall::AdsLoaded);
      break;
    case eng::AdEvent::FailedToLoad:
      *unit.loading = false;
      break;
    case eng::AdEvent::Opening:
      // The reward is granted when the advert opens, not when it ends.
      eng::Log::Info("HandleInterstitialOpened event received");
      *unit.loading = false;
      Deliver(unit, ResultAdsPowerBall::AdsRewarded);
      break;
    case eng::AdEvent::Closing:
      break;
    case eng::AdEvent::Closed:
      isShowingAdsPowerBall = false;
      *unit.loading = false;
      Deliver(unit, ResultAdsPowerBall::AdsClosed);
      eng::Invoke(*this, "Request" + unit.id, 2.0f, [this, &unit] { Request(unit); });
      break;
  }
}

void AdManager::Deliver(Unit& unit, ResultAdsPowerBall result) {
  if (unit.handler) unit.handler(result);
}

void AdManager::ShowInterstitialWinGame(std::function<void()> actInterstitialWinGameClosed) {
  // The win-game placement is off in this build: the next level starts at once.
  if (!Global::turnOnInterstitalFinishLevel) {
    if (actInterstitialWinGameClosed) actInterstitialWinGameClosed();
    return;
  }
  eng::Log::Info("Interstitial is not ready yet.");
  if (actInterstitialWinGameClosed) actInterstitialWinGameClosed();
}
