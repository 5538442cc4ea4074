#pragma once
// The advertising stand-in. AdNetwork is what the game's advert manager talks to; LocalAdNetwork
// behaves like a real network: loads take a random fraction of a second and may fail (fill
// rate), a shown interstitial stays up until it is closed (by its close button, offered after a
// few seconds, or by itself after a while, so every shown advert ends), and every event arrives
// on the main loop, during the Update phase of a step. The game draws the advert on screen
// (AdvertPanel); the settings a player can change are read by ReadAdSettings (ad_settings.hpp).
// AdPolicy::Instant() answers on the next step.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"

namespace eng {

enum class AdEvent { Loaded, FailedToLoad, Opening, Closing, Closed };

// One interstitial unit's current advert. The caller owns it; destroying it drops its pending
// events.
class InterstitialAd {
 public:
  using Listener = std::function<void(AdEvent)>;
  virtual ~InterstitialAd() = default;
  virtual const std::string& UnitId() const = 0;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows a loaded advert; does nothing otherwise.
  virtual void Show() = 0;
  void SetListener(Listener listener) { m_listener = std::move(listener); }

 protected:
  void Notify(AdEvent event) {
    if (m_listener) m_listener(event);
  }

 private:
  Listener m_listener;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
};

struct AdPolicy {
  float fillRate = 0.9f;        // chance that a load succeeds
  float minLoadSeconds = 0.1f;  // a load ends after a uniform random time in this range
  float maxLoadSeconds = 0.9f;
  // A shown advert closes by itself after this long (< 0: only by CloseShowing). Real networks
  // end a video advert by themselves too; nobody is left in front of an advert that never ends.
  float closeAfterSeconds = 30;
  float closeButtonAfterSeconds = 5;  // the close button is offered after this long

  // Loads succeed and an advert opens and closes on the next steps.
  static AdPolicy Instant() { return {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}; }
};

class LocalAdNetwork : public AdNetwork, public System {
 public:
  LocalAdNetwork();
  void SetPolicy(const AdPolicy& policy) { m_policy = policy; }
  const AdPolicy& Policy() const { return m_policy; }
  // The load-time and fill draws come from this generator, apart from the game's own.
  void Seed(std::uint64_t seed) { m_random.Seed(seed); }

  void Initialize(const std::string& appId) override { m_appId = appId; }
  const std::string& AppId() const { return m_appId; }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

  // The advert on screen, if any: what the full-screen "Advertisement" panel shows.
  bool IsShowing() const { return m_showing != 0; }
  std::string ShowingUnit() const;
  bool CanClose() const;
  // How long the advert on screen has been up (0 when none is).
  float ShowingSeconds() const;
  // The panel's close button: closes the advert on screen (once its button is offered).
  bool CloseShowing();

  void Step(Engine& engine, Phase phase) override;

 private:
  class Ad;
  struct Pending {
    std::uint64_t ad;
    double dueTime;
    AdEvent event;
  };
  void Schedule(std::uint64_t ad, float delay, AdEvent event);
  void Forget(std::uint64_t ad);
  void BeginLoad(Ad& ad);
  void BeginShow(Ad& ad);
  void BeginClose();

  AdPolicy m_policy;
  Random m_random;
  std::string m_appId;
  double m_now = 0.0;
  std::uint64_t m_nextId = 1;
  std::map<std::uint64_t, Ad*> m_ads;
  std::vector<Pending> m_pending;  // in scheduling order; delivered when due
  std::uint64_t m_showing = 0;
  double m_shownAt = 0.0;
};

}  // namespace eng
