#pragma once
// The one place that talks to the advert network: the interstitial units the game scene uses
// and the result protocol its reward flows listen to. Results are delivered on the main loop;
// a registered handler stays registered, so receivers guard against repeats themselves.
// The manager outlives scenes (the game scene makes one when none exists yet).
#include <functional>
#include <memory>
#include <string>

#include "ads/result_ads_power_ball.hpp"
#include "engine/core/component.hpp"
#include "engine/services/ad_network.hpp"

class AdManager : public eng::Component {
 public:
  using ResultHandler = std::function<void(ResultAdsPowerBall)>;

  AdManager();
  ~AdManager() override;
  static AdManager* Instance() { return s_instance; }

  std::string AppID = "hexpop-local";
  std::string InterstitialAdIdWinGame = "win-game";
  std::string InterstitialPowerBall = "power-ball";
  std::string InterstitialPickPowerBall = "pick-power-ball";
  bool showInterstitailOrRewardVideo = true;
  bool isShowingAdsPowerBall = false;
  bool adsPowerBallIsLoading = false;
  bool adsPickPowerBallIsLoading = false;
  // The network in use; the engine's local network unless a test gives another.
  eng::AdNetwork* network = nullptr;
  // Shown by the power-ball unit when its advert is not ready.
  std::function<void(const std::string&)> showToast;

  void RequestInterstitialPowerBall();
  void RequestInterstitialPickPowerBall();
  // Shows the unit's advert when loaded; otherwise asks for a new one and runs `fallback` at once.
  void ShowInterstitialPowerBall(std::function<void()> fallback);
  void ShowInterstitialPickPowerBall(std::function<void()> fallback);
  void setCallBackInterstitalPowerBall(ResultHandler handler) { m_powerBall.handler = std::move(handler); }
  void setCallBackInterstitalPickPowerBall(ResultHandler handler) {
    m_pickPowerBall.handler = std::move(handler);
  }
  // Runs `actInterstitialWinGameClosed` exactly once: at once while the win-game placement is off.
  void ShowInterstitialWinGame(std::function<void()> actInterstitialWinGameClosed);

 protected:
  void Awake() override;

 private:
  struct Unit {
    std::string id;
    std::unique_ptr<eng::InterstitialAd> ad;
    ResultHandler handler;
    bool* loading = nullptr;
  };
  void Request(Unit& unit);
  void Show(Unit& unit, std::function<void()> fallback, bool toast);
  void OnEvent(Unit& unit, eng::AdEvent event);
  void Deliver(Unit& unit, ResultAdsPowerBall result);

  static inline AdManager* s_instance = nullptr;
  Unit m_powerBall;
  Unit m_pickPowerBall;
};
