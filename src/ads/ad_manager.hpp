#pragma once
// The one place that talks to the advert network: a banner and six interstitial units, each
// switched on or off by its Global flag, and the small result protocol the reward flows listen
// to. Results are delivered on the main loop; a registered handler stays registered, so
// receivers guard against repeats themselves. The manager outlives scenes (SetUpAdverts).
//
// Every show of a unit marks that an advert of ours is up (isShowingAdsPowerBall), which keeps
// the secure interstitial away; the power-ball units mark it even when their advert was not
// ready, and any close of a unit that marked it clears it.
#include <functional>
#include <memory>
#include <string>

#include "ads/result_ads_power_ball.hpp"
#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"
#include "engine/services/ad_network.hpp"

class AdManager : public eng::Component {
 public:
  using ResultHandler = std::function<void(ResultAdsPowerBall)>;

  AdManager();
  ~AdManager() override;
  static AdManager* Instance() { return s_instance; }

  // The units' identifiers as the local network knows them.
  std::string AppID = "hexpop-local";
  std::string BannerAdId = "banner";
  std::string InterstitialAdIdOpenGame = "open-game";
  std::string InterstitialAdIdQuitGame = "quit-game";
  std::string InterstitialAdIdWinGame = "win-game";
  std::string InterstitialPowerBall = "power-ball";
  std::string InterstitialPickPowerBall = "pick-power-ball";
  std::string InterstitialSecure = "secure";

  bool showInterstitailOrRewardVideo = true;
  bool isShowingAdsPowerBall = false;
  bool adsPowerBallIsLoading = false;
  bool adsPickPowerBallIsLoading = false;
  int countClickRewardAds = 0;         // reward-button presses since start-up
  int countClickRewardAdsAllTime = 0;  // and ever, stored as "countClick"
  // The network in use; the engine's local network unless a test gives another.
  eng::AdNetwork* network = nullptr;
  // Shown by the power-ball unit when its advert is not ready.
  std::function<void(const std::string&)> showToast;

  // --- the banner (Global::turnOnBanner): a strip along the bottom of the screen
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  bool BannerShown() const { return m_bannerExists && m_bannerShown; }

  // --- the secure interstitial (Global::turnOnInterstitialSecure), shown when the game goes to the
  // background: 1 s later, unless another advert of ours is up.
  void RequestInterstitialSecure();
  void ShowInterstitialSecure();
  void DestroyInterstitialSecure();

  void RequestInterstitialOpenGame();
  void ShowInterstitialOpenGame();
  void DestroyInterstitialOpenGame();

  void RequestInterstitialQuitGame();
  // `act` runs when the advert closes.
  void ShowInterstitialQuitGame(std::function<void()> act);
  void DestroyInterstitialQuitGame();

  void RequestInterstitialWinGame();
  // Runs `actInterstitialWinGameClosed` exactly once: when the advert closes, or at once when the
  // placement is off or no advert can be shown.
  void ShowInterstitialWinGame(std::function<void()> actInterstitialWinGameClosed);
  void DestroyInterstitialWinGame();

  void RequestInterstitialPowerBall();
  void RequestInterstitialPickPowerBall();
  // Shows the unit's advert when loaded; otherwise asks for a new one and runs `fallback` at once.
  void ShowInterstitialPowerBall(std::function<void()> fallback);
  void ShowInterstitialPickPowerBall(std::function<void()> fallback);
  void SetCallBackInterstitialPowerBall(ResultHandler handler) { m_powerBall.handler = std::move(handler); }
  void SetCallBackInterstitialPickPowerBall(ResultHandler handler) {
    m_pickPowerBall.handler = std::move(handler);
  }
  void DestroyInterstitialPowerBall();
  void DestroyInterstitialPickPowerBall();

  // Counts a press on a reward button and reports it ("watch_video_event"). The two count
  // arguments are the caller's and are not sent: the manager's own counters are.
  void LogEventTally(int level, int watch_vid_ev_button, int watch_vid_ev_button_click_state,
                     int watch_vid_ev_count_click, int watch_vid_ev_count_click_all_time,
                     int watch_vid_ev_cur_diamond);

 protected:
  void Awake() override;

 private:
  enum class Kind { OpenGame, QuitGame, WinGame, PowerBall, PickPowerBall, Secure };
  struct Unit {
    Unit(Kind k, const std::string* unitId) : kind(k), id(unitId) {}
    Kind kind;
    const std::string* id;
    std::unique_ptr<eng::InterstitialAd> ad;
    ResultHandler handler;
    bool* loading = nullptr;
    bool marksShowing = false;  // its show set isShowingAdsPowerBall
  };
  void Request(Unit& unit);
  bool Loaded(const Unit& unit) const { return unit.ad && unit.ad->IsLoaded(); }
  // Shows a loaded advert; false when there was none or the network would not show it.
  bool ShowLoaded(Unit& unit);
  void ShowRewarded(Unit& unit, std::function<void()> fallback, bool toast);
  void OnEvent(Unit& unit, eng::AdEvent event);
  void OnClosed(Unit& unit);
  void Deliver(Unit& unit, ResultAdsPowerBall result);
  static void Destroy(Unit& unit) { unit.ad.reset(); }
  eng::Routine ShowSecureAfterASecond();

  static inline AdManager* s_instance = nullptr;
  Unit m_openGame{Kind::OpenGame, &InterstitialAdIdOpenGame};
  Unit m_quitGame{Kind::QuitGame, &InterstitialAdIdQuitGame};
  Unit m_winGame{Kind::WinGame, &InterstitialAdIdWinGame};
  Unit m_powerBall{Kind::PowerBall, &InterstitialPowerBall};
  Unit m_pickPowerBall{Kind::PickPowerBall, &InterstitialPickPowerBall};
  Unit m_secure{Kind::Secure, &InterstitialSecure};
  std::function<void()> m_actAdsCloseWhenBackFromLevel;
  std::function<void()> m_actInterstitialWinGameClosed;
  bool m_bannerExists = false;
  bool m_bannerShown = false;
};
