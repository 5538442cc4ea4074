// The local advert network's adverts as the player meets them in the game scene, with the default
// settings: drawn over the level, closed by the player with the button that appears after a few
// seconds, and ending in a result the save-me offer acts on.
#include "ads/advert_panel.hpp"

#include "ads/ad_manager.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/app_focus.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/ad_settings.hpp"
#include "game/save_me_ui.hpp"
#include "hud_fixture.hpp"

namespace game_test {
namespace {

// Places on the 720 x 1280 reference screen, in the harness's touch space (origin bottom left).
constexpr eng::Vec2 kSaveButton{360.0f, 560.0f};
constexpr eng::Vec2 kCloseButton{650.0f, 1100.0f};

class Advert : public Hud {
 protected:
  void SetUp() override {
    Hud::SetUp();
    harness.Engine().Service<eng::LocalAdNetwork>().SetPolicy(eng::AdPolicy{});
  }
  // The count-down's words, empty when none is drawn.
  std::string CountDown() {
    for (const eng::DrawnItem* text : Draw().Texts())
      if (text->name.starts_with("Close in ")) return text->name;
    return {};
  }
  eng::LocalAdNetwork& Network() { return harness.Engine().Service<eng::LocalAdNetwork>(); }
  // Presses save as a player would: again a little later when no advert was ready yet.
  void SaveUntilTheAdvertShows() {
    for (int press = 0; press < 6 && !Network().IsShowing(); ++press) {
      harness.Tap(kSaveButton);
      Wait(1.0);
    }
    ASSERT_TRUE(Network().IsShowing()) << "an advert loads within a few presses";
  }
};

TEST_F(Advert, WithTheDefaultSettingsTheAdvertIsDrawnClosedByItsButtonAndSavesTheLevel) {
  Play(ColourRows(2, 10));
  const int shots = harness.Rules().shotsLeft;
  Game().EndGame(GameState::Lose);
  Wait(1.0);
  ASSERT_TRUE(Drawn("Save me"));
  SaveUntilTheAdvertShows();

  EXPECT_TRUE(Drawn("HAMSTER HOP"));
  EXPECT_TRUE(Drawn("AD"));
  // The press's second of waiting: the advert has been up for at most that long.
  const std::string first = CountDown();
  EXPECT_TRUE(first == "Close in 5" || first == "Close in 4") << first;
  Keep("advert_count_down");
  harness.Tap(kCloseButton);  // not offered yet: nothing happens
  Wait(1.0);
  EXPECT_TRUE(Network().IsShowing());
  EXPECT_LT(CountDown(), first) << "it counts down";

  Wait(4.0);
  EXPECT_TRUE(Drawn("Thanks for watching!"));
  EXPECT_EQ(CountDown(), "");
  Keep("advert_closable");
  harness.Tap(kCloseButton);
  Wait(0.5);
  EXPECT_FALSE(Network().IsShowing()) << "the close button ends the advert";
  EXPECT_FALSE(Drawn("HAMSTER HOP")) << "and the panel goes with it";
  Keep("advert_closed_five_more");

  // The advert rewarded as it opened: five more shots, and the level plays on.
  EXPECT_EQ(Shots(), std::to_string(shots + 5));
  EXPECT_EQ(harness.Rules().state, GameState::Playing);
  EXPECT_TRUE(harness.Rules().running);
  EXPECT_FALSE(Ui().SaveMePopup()->IsOpen());
}

TEST_F(Advert, AnAdvertCoversAWiderWindowWholeWithItsGamesWorld) {
  Play(ColourRows(2, 10));
  Game().EndGame(GameState::Lose);
  Wait(1.0);
  SaveUntilTheAdvertShows();
  for (int width : {720, 1000}) {
    Draw(width, 1280);
    Wait(0.1);  // the fit follows the window's new shape
    const eng::DrawnItem* world = Draw(width, 1280).FindPicture("bg/game/1");
    ASSERT_NE(world, nullptr) << width;
    EXPECT_LE(world->min.x, 0.5f) << width;
    EXPECT_GE(world->max.x, static_cast<float>(width) - 0.5f) << width;
    EXPECT_LE(world->min.y, 0.5f) << width;
    EXPECT_GE(world->max.y, 1279.5f) << width;
    EXPECT_NEAR(world->Size().x / world->Size().y, 720.0f / 1280.0f, 0.01f) << "not stretched";
  }
}

TEST_F(Advert, ASavePressBeforeTheAdvertLoadedShowsTheToastAndTheNextPressPlaysIt) {
  eng::AdPolicy slow;
  slow.fillRate = 1.0f;
  eng::SetLoadSeconds(slow, 1.0f, 1.0f);
  Network().SetPolicy(slow);
  Play(ColourRows(2, 10));
  Wait(1.0);  // the advert the level asked for has loaded
  Game().EndGame(GameState::Lose);
  harness.Steps(2);
  // Spent by someone else meanwhile: nothing is loaded when the player presses save.
  AdManager::Instance()->RequestInterstitialPowerBall();
  Wait(0.5);
  harness.Tap(kSaveButton);
  Wait(0.2);
  EXPECT_TRUE(Drawn("Ads was not loaded !"));
  EXPECT_FALSE(Network().IsShowing());
  Keep("save_me_toast");
  Wait(2.0);
  EXPECT_FALSE(Drawn("Ads was not loaded !")) << "the toast goes after two seconds";
  harness.Tap(kSaveButton);
  Wait(0.2);
  EXPECT_TRUE(Network().IsShowing()) << "the advert asked for by the first press has loaded";
}

TEST_F(Advert, TheAdvertTakesEveryTouchWhileItIsUp) {
  Play(ColourRows(2, 10));
  Game().EndGame(GameState::Lose);
  Wait(1.0);
  SaveUntilTheAdvertShows();
  // The level is playable again behind the advert, but a tap on the play area shoots nothing.
  const long long shotsBefore = harness.Rules().shotsLeft;
  harness.Tap({360.0f, 800.0f});
  Wait(1.0);
  EXPECT_EQ(harness.Rules().shotsLeft, shotsBefore);
}

TEST_F(Advert, GoingToTheBackgroundHoldsPlayAndSoundAndTheSecureAdvertGreetsThePlayerBack) {
  eng::AdPolicy filled;
  filled.fillRate = 1.0f;
  Network().SetPolicy(filled);
  Play(ColourRows(2, 10));
  eng::Engine& engine = harness.Engine();
  auto& audio = engine.Service<eng::AudioService>();
  ASSERT_FALSE(audio.Muted());

  engine.Service<eng::AppFocus>().SetBackground(true);
  Wait(3.0);
  EXPECT_EQ(engine.Time().timeScale, 0.0f) << "play stops";
  EXPECT_TRUE(audio.Muted()) << "and so does the sound";
  EXPECT_FALSE(Network().IsShowing()) << "nobody is there to see an advert";

  engine.Service<eng::AppFocus>().SetBackground(false);
  harness.Steps(1);
  EXPECT_EQ(engine.Time().timeScale, 1.0f);
  EXPECT_FALSE(audio.Muted());
  Wait(1.1);
  EXPECT_EQ(Network().ShowingUnit(), "secure");
  EXPECT_TRUE(Drawn("HAMSTER HOP"));
}

TEST_F(Advert, NoSecureAdvertWhileTheSaveMeAdvertIsUp) {
  Play(ColourRows(2, 10));
  Game().EndGame(GameState::Lose);
  Wait(1.0);
  SaveUntilTheAdvertShows();
  harness.Engine().Service<eng::AppFocus>().SetBackground(true);
  harness.Steps(2);
  harness.Engine().Service<eng::AppFocus>().SetBackground(false);
  Wait(7.0);
  harness.Tap(kCloseButton);
  Wait(3.0);
  EXPECT_FALSE(Network().IsShowing()) << "the power-ball advert closed, and no secure one followed";
}

}  // namespace
}  // namespace game_test
