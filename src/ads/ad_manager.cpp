/*
 * Runs the game's adverts: a banner kept as two flags, and interstitial units that share the same
 * request, show and close steps. Request creates an advert on the network and listens to it; its
 * events come back through OnEvent, which reports to the unit's handler and, on closing, does what
 * the unit's kind calls for. Switches in Global gate the banner and the interstitials other than
 * the two power-ball units. isShowingAdsPowerBall is shared between units and holds back the
 * secure advert. Awake must run before a power-ball advert is shown, since it connects the loading
 * flags that ShowRewarded dereferences.
 */
#include "ads/ad_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/services/analytics.hpp"
#include "engine/store/prefs.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"

namespace {
constexpr const char* kNotReady = "Interstitial is not ready yet.";

// Runs a one-shot action taken out of its slot first, so the action may set the slot again.
void RunOnce(std::function<void()>& slot) {
  if (!slot) return;
  auto act = std::move(slot);
  // A moved-from std::function may still hold something, so the slot is emptied explicitly. This
  // comes before the call, or it would wipe an action set during it.
  slot = nullptr;
  act();
}
}  // namespace

AdManager::AdManager() { s_instance = this; }

AdManager::~AdManager() {
  // A manager created later has already taken over s_instance, and destroying an older one must
  // not clear it.
  if (s_instance == this) s_instance = nullptr;
}

void AdManager::Awake() {
  countClickRewardAds = 0;
  showInterstitailOrRewardVideo = true;
  // The all-time count carries on from the preferences, while the count above starts at zero with
  // each Awake.
  countClickRewardAdsAllTime = eng::Prefs::Instance().GetInt(PrefKey::CountClick, 0);
  // A network set before Awake is kept; the engine's local one is only the default.
  if (!network) network = &eng::Engine::Current().Service<eng::LocalAdNetwork>();
  network->Initialize(AppID);
  // Only the two power-ball units are given a loading flag here, which is why shared code tests
  // the pointer before writing through it.
  m_powerBall.loading = &adsPowerBallIsLoading;
  m_pickPowerBall.loading = &adsPickPowerBallIsLoading;
  RequestBanner();
}

// --- the banner

void AdManager::RequestBanner() {
  if (!Global::turnOnBanner) return;
  m_bannerExists = true;
  m_bannerShown = true;
}

void AdManager::ShowBanner() {
  // Showing needs a banner that exists: after DestroyBanner this does nothing until RequestBanner
  // is called again.
  if (Global::turnOnBanner && m_bannerExists) m_bannerShown = true;
}

void AdManager::HideBanner() {
  if (Global::turnOnBanner && m_bannerExists) m_bannerShown = false;
}

void AdManager::DestroyBanner() {
  if (!Global::turnOnBanner) return;
  m_bannerExists = false;
  m_bannerShown = false;
}

// --- the units

void AdManager::Request(Unit& unit) {
  if (!network) return;
  unit.ad = network->CreateInterstitial(*unit.id);
  // Attached before Load so that the outcome of the load has a listener. It captures this and the
  // unit by reference, so both must outlive the advert's events.
  unit.ad->SetListener([this, &unit](eng::AdEvent event) { OnEvent(unit, event); });
  unit.ad->Load();
  if (unit.loading) *unit.loading = true;
}

bool AdManager::ShowLoaded(Unit& unit) {
  if (!Loaded(unit)) return false;
  unit.ad->Show();
  // The network shows one advert at a time: one it would not show is still loaded.
  return !unit.ad->IsLoaded();
}

void AdManager::RequestInterstitialSecure() {
  if (Global::turnOnInterstitialSecure) Request(m_secure);
}

void AdManager::ShowInterstitialSecure() {
  // The shared mark is tested at the time of the call, before the one-second wait begins.
  if (!Global::turnOnInterstitialSecure || isShowingAdsPowerBall) return;
  eng::StartRoutine(*this, ShowSecureAfterASecond());
}

eng::Routine AdManager::ShowSecureAfterASecond() {
  co_await eng::Wait(1.0f);
  // Readiness is checked after the wait, so an advert that finishes loading within that second can
  // still be shown.
  if (!ShowLoaded(m_secure)) eng::Log::Info(kNotReady);
}

void AdManager::DestroyInterstitialSecure() {
  if (Global::turnOnInterstitialSecure) Destroy(m_secure);
}

void AdManager::RequestInterstitialOpenGame() {
  if (Global::turnOnInterstitialOpenGame) Request(m_openGame);
}

void AdManager::ShowInterstitialOpenGame() {
  if (!Global::turnOnInterstitialOpenGame) return;
  if (!Loaded(m_openGame)) {
    eng::Log::Info(kNotReady);
    return;
  }
  if (ShowLoaded(m_openGame)) {
    isShowingAdsPowerBall = true;
    m_openGame.marksShowing = true;
  }
}

void AdManager::DestroyInterstitialOpenGame() {
  if (Global::turnOnInterstitialOpenGame) Destroy(m_openGame);
}

void AdManager::RequestInterstitialQuitGame() {
  // An advert that is already loaded is kept instead of being replaced by a new request.
  if (Global::turnOnInterstitialQuitGame && !Loaded(m_quitGame)) Request(m_quitGame);
}

// The action is run from OnClosed when the quit advert closes; this method itself does not call
// it.
void AdManager::ShowInterstitialQuitGame(std::function<void()> act) {
  if (!Global::turnOnInterstitialQuitGame) return;
  m_actAdsCloseWhenBackFromLevel = std::move(act);
  if (!Loaded(m_quitGame)) {
    eng::Log::Info(kNotReady);
    return;
  }
  if (ShowLoaded(m_quitGame)) {
    isShowingAdsPowerBall = true;
    m_quitGame.marksShowing = true;
  }
}

void AdManager::DestroyInterstitialQuitGame() {
  if (Global::turnOnInterstitialQuitGame) Destroy(m_quitGame);
}

void AdManager::RequestInterstitialWinGame() {
  if (Global::turnOnInterstitialFinishLevel && !Loaded(m_winGame)) Request(m_winGame);
}

void AdManager::ShowInterstitialWinGame(std::function<void()> actInterstitialWinGameClosed) {
  // Stored before the switch is tested, so every way out finds it in the slot: with the switch off
  // or no advert shown it runs at once, otherwise OnClosed runs it.
  m_actInterstitialWinGameClosed = std::move(actInterstitialWinGameClosed);
  if (!Global::turnOnInterstitialFinishLevel) {
    RunOnce(m_actInterstitialWinGameClosed);
    return;
  }
  if (ShowLoaded(m_winGame)) {
    isShowingAdsPowerBall = true;
    m_winGame.marksShowing = true;
    return;  // the action runs when the advert closes
  }
  // No advert to show: the next level must start all the same.
  RunOnce(m_actInterstitialWinGameClosed);
  // Prepares an advert for the next win. If one was loaded but refused by the network, the Loaded
  // test in the request keeps it.
  RequestInterstitialWinGame();
  eng::Log::Info(kNotReady);
}

void AdManager::DestroyInterstitialWinGame() {
  if (Global::turnOnInterstitialFinishLevel) Destroy(m_winGame);
}

void AdManager::RequestInterstitialPowerBall() { Request(m_powerBall); }
void AdManager::RequestInterstitialPickPowerBall() { Request(m_pickPowerBall); }

void AdManager::ShowInterstitialPowerBall(std::function<void()> fallback) {
  ShowRewarded(m_powerBall, std::move(fallback), true);
}

void AdManager::ShowInterstitialPickPowerBall(std::function<void()> fallback) {
  ShowRewarded(m_pickPowerBall, std::move(fallback), false);
}

// Shared by both power-ball units; toast selects whether the player is told that no advert was
// ready.
void AdManager::ShowRewarded(Unit& unit, std::function<void()> fallback, bool toast) {
  isShowingAdsPowerBall = true;
  unit.marksShowing = true;
  // The loading flag is up from Request until an event lowers it, so a unit still waiting for its
  // advert goes straight to the fallback.
  if (!*unit.loading && ShowLoaded(unit)) return;
  if (toast && showToast) showToast("Ads was not loaded !");
  // Nothing was shown, so a new advert is requested for a later try while the caller's fallback,
  // if given, runs now.
  Request(unit);
  if (fallback) fallback();
}

void AdManager::DestroyInterstitialPowerBall() { Destroy(m_powerBall); }
void AdManager::DestroyInterstitialPickPowerBall() { Destroy(m_pickPowerBall); }

// --- what the network reports

void AdManager::OnEvent(Unit& unit, eng::AdEvent event) {
  switch (event) {
    case eng::AdEvent::Loaded:
      eng::Log::Info("HandleInterstitialLoaded event received.");
      if (unit.loading) *unit.loading = false;
      Deliver(unit, ResultAdsPowerBall::AdsLoaded);
      break;
    case eng::AdEvent::FailedToLoad:
      // Not reported to callers: the next show asks for a new advert.
      if (unit.loading) *unit.loading = false;
      break;
    case eng::AdEvent::Opening:
      // The reward is granted when the advert opens, not when it ends.
      eng::Log::Info("HandleInterstitialOpened event received");
      if (unit.loading) *unit.loading = false;
      Deliver(unit, ResultAdsPowerBall::AdsRewarded);
      break;
    case eng::AdEvent::Closing:
      // The follow-up waits for Closed.
      break;
    case eng::AdEvent::Closed:
      OnClosed(unit);
      break;
  }
}

void AdManager::OnClosed(Unit& unit) {
  // marksShowing records that this unit raised the shared flag. The secure advert does not set it,
  // so its closing leaves a flag raised by another unit alone.
  if (unit.marksShowing) isShowingAdsPowerBall = false;
  unit.marksShowing = false;
  if (unit.loading) *unit.loading = false;
  switch (unit.kind) {
    case Kind::PowerBall:
    case Kind::PickPowerBall:
      Deliver(unit, ResultAdsPowerBall::AdsClosed);
      // The handler has already heard of the close by the time the next advert is requested, two
      // seconds later.
      eng::Invoke(*this, "Request" + *unit.id, 2.0f, [this, &unit] { Request(unit); });
      break;
    case Kind::Secure:
      // Goes through the public method, so the switch is tested again when the two seconds are
      // over.
      eng::Invoke(*this, "RequestInterstitialSecure", 2.0f, [this] { RequestInterstitialSecure(); });
      break;
    case Kind::WinGame:
      RunOnce(m_actInterstitialWinGameClosed);
      RequestInterstitialWinGame();
      break;
    case Kind::QuitGame:
      // Unlike the win advert, no new one is requested here; the next comes from a call to
      // RequestInterstitialQuitGame.
      RunOnce(m_actAdsCloseWhenBackFromLevel);
      break;
    case Kind::OpenGame:
      break;
  }
}

void AdManager::Deliver(Unit& unit, ResultAdsPowerBall result) {
  // A unit without a handler drops its results silently.
  if (unit.handler) unit.handler(result);
}

// The two count parameters are ignored in favour of the manager's own counters. Both are raised
// before the event is built, so it includes the current call: with 5 stored at Awake, the first
// call reports 1 and 6.
void AdManager::LogEventTally(int level, int watch_vid_ev_button, int watch_vid_ev_button_click_state,
                              int /*watch_vid_ev_count_click*/, int /*watch_vid_ev_count_click_all_time*/,
                              int watch_vid_ev_cur_diamond) {
  ++countClickRewardAds;
  ++countClickRewardAdsAllTime;
  eng::Prefs& prefs = eng::Prefs::Instance();
  prefs.SetInt(PrefKey::CountClick, countClickRewardAdsAllTime);
  // Saved on each call, before the event is logged, so the all-time count does not wait for a
  // later save.
  prefs.Save();
  eng::AnalyticsEvent event{"watch_video_event", {}};
  event.Add("watch_video_event_level", std::to_string(level))
      .Add("watch_vid_ev_button", std::to_string(watch_vid_ev_button))
      .Add("watch_vid_ev_button_click_state ", std::int64_t{watch_vid_ev_button_click_state})
      .Add("watch_vid_ev_count_click", std::to_string(countClickRewardAds))
      .Add("watch_vid_ev_count_click_all_time", std::to_string(countClickRewardAdsAllTime))
      .Add("watch_vid_ev_cur_diamond", std::to_string(watch_vid_ev_cur_diamond));
  eng::Engine::Current().Service<eng::Analytics>().LogEvent(event);
}
