/*
 * Tests how the advert manager loads, shows and reports adverts, using a local network whose
 * policy sets the load and close times. Each test requests or shows an advert, steps the engine by
 * hand, then checks the results, the toast and the fallback. The showing flag links the tests: it
 * also stays set after a failed show and holds back the secure interstitial. Some tests change
 * global placement flags or stored preferences, which live outside the fixture.
 */
#include "ads/ad_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/services/ad_settings.hpp"
#include "engine/services/analytics.hpp"
#include "engine/store/prefs.hpp"
#include "player/global.hpp"

namespace {

struct AdManagerFixture : ::testing::Test {
  // Declared first because `network` is a reference into it and members are built in order of
  // declaration.
  eng::Engine engine;
  eng::LocalAdNetwork& network = engine.Service<eng::LocalAdNetwork>();
  AdManager* ads = nullptr;
  std::vector<ResultAdsPowerBall> results;
  std::string toast;

  void SetUp() override {
    network.SetPolicy(eng::AdPolicy::Instant());
    ads = engine.CreateNode("AdManager")->AddComponent<AdManager>();
    // Collects every result in order, so a test can compare the whole sequence and not just the
    // last one.
    ads->SetCallBackInterstitialPowerBall([this](ResultAdsPowerBall r) { results.push_back(r); });
    ads->showToast = [this](const std::string& text) { toast = text; };
  }
};

TEST_F(AdManagerFixture, RewardArrivesWhenTheAdvertOpens) {
  ads->RequestInterstitialPowerBall();
  engine.Step();
  ASSERT_EQ(results, std::vector<ResultAdsPowerBall>{ResultAdsPowerBall::AdsLoaded});
  EXPECT_FALSE(ads->adsPowerBallIsLoading);
  bool fellBack = false;
  ads->ShowInterstitialPowerBall([&] { fellBack = true; });
  engine.Steps(4);
  EXPECT_FALSE(fellBack);
  EXPECT_EQ(results,
            (std::vector<ResultAdsPowerBall>{ResultAdsPowerBall::AdsLoaded, ResultAdsPowerBall::AdsRewarded,
                                             ResultAdsPowerBall::AdsClosed}));
  EXPECT_FALSE(ads->isShowingAdsPowerBall);
  engine.Steps(241);  // a new advert is asked for 2 s after the close
  EXPECT_EQ(results.back(), ResultAdsPowerBall::AdsLoaded);
}

// Nothing is requested beforehand, so the AdsLoaded after one step shows that the failed show
// asked for an advert itself. The fallback has run before any step is taken.
TEST_F(AdManagerFixture, AdvertNotReadyToastsLoadsAgainAndFallsBack) {
  bool fellBack = false;
  ads->ShowInterstitialPowerBall([&] { fellBack = true; });
  EXPECT_TRUE(fellBack);
  EXPECT_EQ(toast, "Ads was not loaded !");
  EXPECT_TRUE(ads->isShowingAdsPowerBall) << "a failed show still blocks the secure interstitial";
  engine.Step();
  EXPECT_EQ(results, std::vector<ResultAdsPowerBall>{ResultAdsPowerBall::AdsLoaded});
}

// With the placement off the action must still run, or the game would wait for an advert that
// never comes. The ten steps would reveal a second call.
TEST_F(AdManagerFixture, WinGameActionRunsOnceWhileThePlacementIsOff) {
  ASSERT_FALSE(Global::turnOnInterstitialFinishLevel);
  int runs = 0;
  ads->ShowInterstitialWinGame([&] { ++runs; });
  engine.Steps(10);
  EXPECT_EQ(runs, 1);
}

// Switches a placement on for one test.
struct Placement {
  // A reference to the global itself, so the destructor can put the old value back even when a
  // failed ASSERT leaves the test early.
  bool& flag;
  bool before;
  Placement(bool& f, bool on) : flag(f), before(f) { flag = on; }
  ~Placement() { flag = before; }
};

// Unlike the win-game action, the quit action is not run when its placement is off. The last part
// turns the banner flag on to show that it is the flag that held the banner back.
TEST_F(AdManagerFixture, WithTheDefaultFlagsThereIsNoBannerAndTheOtherPlacementsDoNothing) {
  ads->ShowBanner();
  EXPECT_FALSE(ads->BannerShown());
  ads->RequestInterstitialOpenGame();
  ads->RequestInterstitialQuitGame();
  engine.Steps(3);
  bool quitAct = false;
  ads->ShowInterstitialQuitGame([&] { quitAct = true; });
  ads->ShowInterstitialOpenGame();
  engine.Steps(3);
  EXPECT_FALSE(network.IsShowing());
  EXPECT_FALSE(quitAct);
  EXPECT_FALSE(ads->isShowingAdsPowerBall);

  Placement banner(Global::turnOnBanner, true);
  ads->RequestBanner();
  EXPECT_TRUE(ads->BannerShown());
  ads->HideBanner();
  EXPECT_FALSE(ads->BannerShown());
}

TEST_F(AdManagerFixture, ARewardButtonBeforeTheAdvertLoadedGivesTheToastAndTheNextPressRewards) {
  // A load of 0.5 s leaves time to press too early: after 30 steps the advert is still loading,
  // after 70 in all it is there. The second press then rewards without a toast, and the fallback
  // count stays at 1.
  eng::AdPolicy slow = eng::AdPolicy::Instant();
  eng::SetLoadSeconds(slow, 0.5f, 0.5f);
  network.SetPolicy(slow);
  ads->RequestInterstitialPowerBall();
  int fallbacks = 0;
  ads->ShowInterstitialPowerBall([&] { ++fallbacks; });
  EXPECT_EQ(toast, "Ads was not loaded !");
  EXPECT_EQ(fallbacks, 1);
  engine.Steps(30);
  EXPECT_TRUE(results.empty()) << "no reward, and the new advert is still loading";
  engine.Steps(40);
  ASSERT_EQ(results, std::vector<ResultAdsPowerBall>{ResultAdsPowerBall::AdsLoaded});
  toast.clear();
  ads->ShowInterstitialPowerBall([&] { ++fallbacks; });
  engine.Steps(2);
  EXPECT_EQ(fallbacks, 1);
  EXPECT_TRUE(toast.empty());
  EXPECT_EQ(results.at(1), ResultAdsPowerBall::AdsRewarded);
}

// The second handler replaces the first in mid-flow: the first keeps only the load it had already
// seen, and the reward and the close go to the second alone.
TEST_F(AdManagerFixture, TheHandlerRegisteredLastGetsTheResult) {
  ads->RequestInterstitialPowerBall();
  engine.Step();
  std::vector<ResultAdsPowerBall> other;
  ads->SetCallBackInterstitialPowerBall([&](ResultAdsPowerBall r) { other.push_back(r); });
  ads->ShowInterstitialPowerBall(nullptr);
  engine.Steps(3);
  EXPECT_EQ(results, std::vector<ResultAdsPowerBall>{ResultAdsPowerBall::AdsLoaded}) << "the first handler";
  EXPECT_EQ(other, (std::vector<ResultAdsPowerBall>{ResultAdsPowerBall::AdsRewarded,
                                                    ResultAdsPowerBall::AdsClosed}));
}

TEST_F(AdManagerFixture, AFailedPowerBallShowKeepsTheSecureInterstitialAwayUntilAnAdvertOfOursCloses) {
  ads->RequestInterstitialSecure();
  engine.Step();
  std::vector<std::string> shown;
  // Notes a unit only when it differs from the last one noted, so an advert that stays up for
  // several steps is listed once.
  auto watch = [&] {
    if (network.IsShowing() && (shown.empty() || shown.back() != network.ShowingUnit()))
      shown.push_back(network.ShowingUnit());
  };
  ads->ShowInterstitialPickPowerBall(nullptr);  // nothing loaded: fails, silently
  ads->ShowInterstitialSecure();
  // Watches before each step, so an advert put up by the call just above is seen before a step can
  // close it.
  for (int i = 0; i < 240; ++i, engine.Step()) watch();
  EXPECT_TRUE(shown.empty()) << "blocked";
  EXPECT_TRUE(ads->isShowingAdsPowerBall);

  // The close of this advert clears the flag that the failed show left set, and only then can the
  // secure one appear.
  ads->ShowInterstitialPickPowerBall(nullptr);  // loaded by now: shows, and closes at once
  for (int i = 0; i < 3; ++i, engine.Step()) watch();
  EXPECT_FALSE(ads->isShowingAdsPowerBall);
  ads->ShowInterstitialSecure();
  for (int i = 0; i < 125; ++i, engine.Step()) watch();
  EXPECT_EQ(shown, (std::vector<std::string>{"pick-power-ball", "secure"}));
}

TEST_F(AdManagerFixture, EveryRewardButtonPressIsCountedStoredAndReported) {
  eng::Prefs::Instance().SetInt("countClick", 41);
  // Created after the preference is written, because the stored count is read at start-up. Two
  // presses then give 43 for all time (41 + 2) but 2 for this run.
  ads = engine.CreateNode("NextRun")->AddComponent<AdManager>();  // a new run reads the stored count
  auto sink = std::make_unique<eng::MemoryAnalyticsSink>();
  // The sink is moved into the analytics service on the next line; this reference keeps the events
  // readable from the test.
  const eng::MemoryAnalyticsSink& events = *sink;
  engine.Service<eng::Analytics>().SetSink(std::move(sink));
  ads->LogEventTally(12, 3, 1, 0, 0, 4500);
  ads->LogEventTally(12, 3, 1, 0, 0, 4700);
  EXPECT_EQ(eng::Prefs::Instance().GetInt("countClick", 0), 43);
  const auto sent = events.EventsNamed("watch_video_event");
  ASSERT_EQ(sent.size(), 2u);
  using P = eng::AnalyticsParameter;
  // Names and value types must match exactly: the click state is a 64-bit integer, while the level
  // and the counts are strings.
  EXPECT_EQ(sent[1]->parameters, (std::vector<P>{{"watch_video_event_level", "12"},
                                                 {"watch_vid_ev_button", "3"},
                                                 {"watch_vid_ev_button_click_state ", std::int64_t{1}},
                                                 {"watch_vid_ev_count_click", "2"},
                                                 {"watch_vid_ev_count_click_all_time", "43"},
                                                 {"watch_vid_ev_cur_diamond", "4700"}}));
  EXPECT_EQ(sent[0]->Find("watch_vid_ev_count_click")->value, decltype(P::value){"1"})
      << "counted from start-up";
}

// Covers both ways the action can run: after the advert closes, and at once when the advert cannot
// show. Counting the runs also catches one that comes twice.
TEST_F(AdManagerFixture, TheWinGameActionRunsOnceWhenItsAdvertCloses) {
  Placement on(Global::turnOnInterstitialFinishLevel, true);
  ads->RequestInterstitialWinGame();
  engine.Step();
  int runs = 0;
  ads->ShowInterstitialWinGame([&] { ++runs; });
  EXPECT_EQ(runs, 0) << "the advert is up";
  EXPECT_TRUE(ads->isShowingAdsPowerBall);
  engine.Steps(4);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ads->isShowingAdsPowerBall);
  engine.Steps(3);
  // Loaded again; with another advert on screen it cannot show, and the action runs at once.
  ads->RequestInterstitialPowerBall();
  engine.Step();
  eng::AdPolicy held = eng::AdPolicy::Instant();
  // With -1 the power-ball advert stays up, so the win-game advert finds the screen taken.
  held.closeAfterSeconds = -1;
  network.SetPolicy(held);
  ads->ShowInterstitialPowerBall(nullptr);
  engine.Step();
  ASSERT_TRUE(network.IsShowing());
  ads->ShowInterstitialWinGame([&] { ++runs; });
  // One run from the earlier close and one from this refused show, with no step in between.
  EXPECT_EQ(runs, 2);
}

}  // namespace
