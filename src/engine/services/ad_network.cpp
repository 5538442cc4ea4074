/*
 * Simulates an advert network on the engine's clock. Loading or showing an advert queues timed
 * events, and Step hands the due ones to the advert's listener during Update, after bringing the
 * advert's own flags up to date. Events carry an id, and m_ads leads from the id to the object, so
 * an event for a destroyed advert finds nothing. m_showing holds the id of the advert on screen
 * and is 0 when there is none.
 */
#include "engine/services/ad_network.hpp"

#include "engine/core/log.hpp"

namespace eng {

class LocalAdNetwork::Ad : public InterstitialAd {
 public:
  Ad(LocalAdNetwork& network, std::uint64_t id, std::string unitId)
      : m_network(&network), m_id(id), m_unitId(std::move(unitId)) {}
  ~Ad() override {
    if (m_network) m_network->Forget(m_id);
  }
  const std::string& UnitId() const override { return m_unitId; }
  void Load() override {
    if (m_network && !m_loading && !m_loaded) m_network->BeginLoad(*this);
  }
  bool IsLoaded() const override { return m_loaded; }
  void Show() override {
    if (m_network && m_loaded) m_network->BeginShow(*this);
  }

 private:
  friend class LocalAdNetwork;
  LocalAdNetwork* m_network;
  std::uint64_t m_id;
  std::string m_unitId;
  bool m_loading = false;
  bool m_loaded = false;
};

LocalAdNetwork::LocalAdNetwork() : m_random(Random::Shared().NextU64()) {}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
  // Ids start at 1, which leaves 0 free to mean that no advert is showing.
  const std::uint64_t id = m_nextId++;
  auto ad = std::make_unique<Ad>(*this, id, unitId);
  m_ads[id] = ad.get();
  return ad;
}

void LocalAdNetwork::Forget(std::uint64_t ad) {
  m_ads.erase(ad);
  std::erase_if(m_pending, [ad](const Pending& p) { return p.ad == ad; });
  // Destroying the advert on screen frees the screen at once, with no Closing or Closed event.
  if (m_showing == ad) m_showing = 0;
}

void LocalAdNetwork::Schedule(std::uint64_t ad, float delay, AdEvent event) {
  m_pending.push_back({ad, m_now + delay, event});
}

void LocalAdNetwork::BeginLoad(Ad& ad) {
  ad.m_loading = true;
  const float delay = m_random.Range(m_policy.minLoadSeconds, m_policy.maxLoadSeconds);
  const bool filled = m_random.Value() < m_policy.fillRate;
  Schedule(ad.m_id, delay, filled ? AdEvent::Loaded : AdEvent::FailedToLoad);
}

void LocalAdNetwork::BeginShow(Ad& ad) {
  // Returns before m_loaded is cleared, so a refused advert stays loaded and can be shown later.
  if (m_showing != 0) return;  // one advert on screen at a time
  ad.m_loaded = false;         // an advert is shown once
  m_showing = ad.m_id;
  m_shownAt = m_now;
  Schedule(ad.m_id, 0.0f, AdEvent::Opening);
  if (m_policy.closeAfterSeconds >= 0.0f) Schedule(ad.m_id, m_policy.closeAfterSeconds, AdEvent::Closing);
}

std::string LocalAdNetwork::ShowingUnit() const {
  auto it = m_ads.find(m_showing);
  return it == m_ads.end() ? std::string{} : it->second->m_unitId;
}

bool LocalAdNetwork::CanClose() const {
  return m_showing != 0 && m_now - m_shownAt >= m_policy.closeButtonAfterSeconds;
}

float LocalAdNetwork::ShowingSeconds() const {
  return m_showing != 0 ? static_cast<float>(m_now - m_shownAt) : 0.0f;
}

bool LocalAdNetwork::CloseShowing() {
  if (!CanClose()) return false;
  BeginClose();
  return true;
}

void LocalAdNetwork::BeginClose() {
  const std::uint64_t ad = m_showing;
  // Drops the automatic Closing still queued, so an advert closed by its button at 6 seconds does
  // not get another Closing at 30.
  std::erase_if(m_pending, [ad](const Pending& p) { return p.ad == ad && p.event == AdEvent::Closing; });
  Schedule(ad, 0.0f, AdEvent::Closing);
}

void LocalAdNetwork::Step(Engine& engine, Phase phase) {
  if (phase != Phase::Update) return;
  m_now = engine.Time().unscaledTime;
  // A listener may load, show or destroy adverts: take the due events out before delivering them.
  std::vector<Pending> due;
  std::erase_if(m_pending, [&](const Pending& p) {
    if (p.dueTime > m_now + 1e-9) return false;
    due.push_back(p);
    return true;
  });
  for (const Pending& p : due) {
    auto it = m_ads.find(p.ad);
    if (it == m_ads.end()) continue;
    Ad& ad = *it->second;
    switch (p.event) {
      case AdEvent::Loaded:
        ad.m_loading = false;
        ad.m_loaded = true;
        break;
      case AdEvent::FailedToLoad:
        ad.m_loading = false;
        break;
      case AdEvent::Closing:
        // Closed goes into m_pending, not into `due`, so it arrives in a later Update. Until then
        // m_showing stays set, and a Show from a Closing listener is refused.
        Schedule(p.ad, 0.0f, AdEvent::Closed);
        break;
      case AdEvent::Closed:
        // Cleared before Notify, so a listener told of Closed can show another loaded advert
        // straight away.
        if (m_showing == p.ad) m_showing = 0;
        break;
      case AdEvent::Opening:
        break;
    }
    ad.Notify(p.event);  // may destroy `ad`: nothing touches it afterwards
  }
}

}  // namespace eng
