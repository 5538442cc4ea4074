/*
 * Drives the save-me offer on a bare engine, without the game scene. The fixture creates the
 * advert manager and the offer, and Open starts a ten-second offer whose two callbacks count the
 * answers. The tests then let time pass, press save or report an advert result, and check that one
 * answer arrives.
 */
#include <gtest/gtest.h>

#include "ads/ad_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "game/save_me_ui.hpp"

namespace {

struct SaveMeFixture : ::testing::Test {
  eng::Engine engine;
  eng::LocalAdNetwork& network = engine.Service<eng::LocalAdNetwork>();
  AdManager* ads = nullptr;
  SaveMeUI* offer = nullptr;
  int saved = 0;
  int ignored = 0;

  void SetUp() override {
    ads = engine.CreateNode("AdManager")->AddComponent<AdManager>();
    offer = engine.CreateNode("SaveMe")->AddComponent<SaveMeUI>();
  }
  void Open() {
    offer->SetUpSaveMe(
        10.0f, [this] { ++saved; }, [this] { ++ignored; });
  }
  // Turns seconds into steps at 120 a second, dropping any fraction: 0.4 becomes 48.
  void Seconds(float s) { engine.Steps(static_cast<int>(s * 120.0f)); }
};

TEST_F(SaveMeFixture, UntouchedOfferDeclinesASecondAfterTheClockEnds) {
  Open();
  Seconds(10.5f);
  EXPECT_EQ(ignored, 0);
  EXPECT_FLOAT_EQ(offer->clockSeconds, 0.0f);
  // Now at 10.9 seconds, still inside the extra second after the clock; the next 0.2 passes 11.
  Seconds(0.4f);
  EXPECT_EQ(ignored, 0);
  Seconds(0.2f);
  EXPECT_EQ(ignored, 1);
  EXPECT_EQ(saved, 0);
  EXPECT_FALSE(offer->IsOpen());
}

TEST_F(SaveMeFixture, RewardAcceptsOnceAndTheLaterCloseChangesNothing) {
  network.SetPolicy(eng::AdPolicy::Instant());
  ads->RequestInterstitialPowerBall();
  // The advert has to be loaded before save is pressed, hence the step after the request.
  engine.Step();
  Open();
  offer->OnSave();
  offer->OnSave();  // a second press starts no second advert
  Seconds(1.0f);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(ignored, 0);
  EXPECT_TRUE(offer->isRewardVideoDone);
  Seconds(15.0f);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(ignored, 0);
}

TEST_F(SaveMeFixture, AdvertClosedWithoutRewardDeclines) {
  Open();
  offer->OnSave();  // nothing loaded yet: the toast, and save may be pressed again
  EXPECT_FALSE(offer->isClicked);
  EXPECT_EQ(offer->toast, "Ads was not loaded !");
  offer->AdCallbackhandler(ResultAdsPowerBall::AdsClosed);
  engine.Steps(2);
  EXPECT_EQ(ignored, 1);
  EXPECT_EQ(saved, 0);
}

}  // namespace
