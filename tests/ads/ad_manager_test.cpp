#include "ads/ad_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "player/global.hpp"

namespace {

struct AdManagerFixture : ::testing::Test {
  eng::Engine engine;
  eng::LocalAdNetwork& network = engine.Service<eng::LocalAdNetwork>();
  AdManager* ads = nullptr;
  std::vector<ResultAdsPowerBall> results;
  std::string toast;

  void SetUp() override {
    network.SetPolicy(eng::AdPolicy::Instant());
    ads = engine.CreateNode("AdManager")->AddComponent<AdManager>();
    ads->setCallBackInterstitalPowerBall([this](ResultAdsPowerBall r) { results.push_back(r); });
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

TEST_F(AdManagerFixture, AdvertNotReadyToastsLoadsAgainAndFallsBack) {
  bool fellBack = false;
  ads->ShowInterstitialPowerBall([&] { fellBack = true; });
  EXPECT_TRUE(fellBack);
  EXPECT_EQ(toast, "Ads was not loaded !");
  EXPECT_TRUE(ads->isShowingAdsPowerBall) << "a failed show still blocks the secure interstitial";
  engine.Step();
  EXPECT_EQ(results, std::vector<ResultAdsPowerBall>{ResultAdsPowerBall::AdsLoaded});
}

TEST_F(AdManagerFixture, WinGameActionRunsOnceWhileThePlacementIsOff) {
  ASSERT_FALSE(Global::turnOnInterstitalFinishLevel);
  int runs = 0;
  ads->ShowInterstitialWinGame([&] { ++runs; });
  engine.Steps(10);
  EXPECT_EQ(runs, 1);
}

}  // namespace
