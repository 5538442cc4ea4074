// The power bar, the monkey and its menu, and the special-ball slots with their shop, read from
// what the real game scene draws and plays.
#include <gtest/gtest.h>

#include "ads/ad_manager.hpp"
#include "bubbles/game_events.hpp"
#include "engine/core/node.hpp"
#include "game/game_ui_layout.hpp"
#include "game/power_bar_monkey.hpp"
#include "game/power_bar_ui.hpp"
#include "hud_fixture.hpp"
#include "shooting/bullet_slot.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/special_bullet_bar.hpp"
#include "shooting/special_bullet_purchase_popup.hpp"
#include "shooting/touch_pad.hpp"
#include "ui/sound/game_sfx_controller.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace game_test {
namespace {

// A bottom-left screen point as a pixel of the 720 x 1280 frame (y down).
eng::Vec2 Pixel(eng::Vec2 point) { return {point.x, 1280.0f - point.y}; }

class PowerBar : public Hud {
 protected:
  void SetUp() override {
    Hud::SetUp();
    // The flag picks the look, monkey or classic, so it has to be set before a test calls Play to
    // start a level.
    Global::turnOnAnimMonkeyPowerBall = monkey;
  }
  // The flag is global and outlives the fixture. Without this reset a classic test would leave its
  // look switched on for whatever runs next.
  void TearDown() override { Global::turnOnAnimMonkeyPowerBall = true; }

  // Runs one frame after publishing, so a test can read the scene straight afterwards. Longer
  // animations still need a Wait.
  void Publish(GameEvent event) {
    PublishGameEvent(std::move(event));
    harness.Steps(1);
  }
  PowerBarUI& Power() { return *PowerBarUI::Instance(); }
  CannonController& Cannon() { return *CannonController::Instance(); }
  BulletSlot& Slot(int index) { return *SpecialBulletBar::Instance()->GetBulletSlot(index); }
  // The first picture of this texture whose box holds the point.
  const eng::DrawnItem* PictureAt(std::string_view texture, eng::Vec2 point) {
    // Callers pass layout points measured from the bottom left and the conversion happens here, so
    // passing a point already turned by Pixel would flip it twice. TextAt, by contrast, is given
    // Pixel(...) by its callers.
    const eng::Vec2 pixel = Pixel(point);
    for (const eng::DrawnItem& item : Draw().Items())
      if (item.name == texture && pixel.x >= item.min.x && pixel.x <= item.max.x && pixel.y >= item.min.y &&
          pixel.y <= item.max.y)
        return &item;
    return nullptr;
  }
  // Pictures of a special ball the scene draws at the cannon and the hamster (not the slots').
  int BallsDrawnNearTheCannon(BubbleType type) {
    // The limits are frame pixels: a ball centred at (300, 1000) counts, one at (500, 1000) does
    // not, and neither does one at y 900 exactly.
    int count = 0;
    const std::string picture = "ball/" + std::string(BubbleTypeName(type));
    for (const eng::DrawnItem& item : Draw().Items())
      if (item.name == picture && item.Center().y > 900.0f && item.Center().x > 130.0f &&
          item.Center().x < 450.0f)
        ++count;
    return count;
  }
  bool Loaded(BubbleType type) {
    // Looks through all the stored balls, not just the one about to be fired, and skips empty
    // places.
    for (const BaseBubble* ball : Cannon().storeBalls)
      if (ball && ball->GetDataType() == type) return true;
    return false;
  }
  void WaitForTheCannon() {
    // Gives up after 240 steps. The fatal assert leaves this helper but not the test that called
    // it, so the test's next lines still run after a timeout.
    ASSERT_TRUE(harness.RunUntil([this] { return Cannon().IsAvailable(); }, 240));
  }
  eng::Vec2 BarCentre() const { return GameUiLayout::kPowerBarSlot; }
  eng::Vec2 SlotCentre(int index) const { return GameUiLayout::kBottomSlots[index]; }
  // A missing fill picture and a fill of no width both read as 0, so an empty bar passes whichever
  // way it is drawn.
  float BarFillWidth() {
    const eng::DrawnItem* fill = Draw().FindPicture("ui/bar/fill/power");
    return fill ? fill->Size().x : 0.0f;
  }

  // Read once in SetUp, so a derived fixture has to change it before calling PowerBar::SetUp, as
  // ClassicPowerBar does.
  bool monkey = true;
};

class ClassicPowerBar : public PowerBar {
 protected:
  void SetUp() override {
    monkey = false;
    PowerBar::SetUp();
  }
};

// --- the monkey

TEST_F(PowerBar, TheMonkeyJumpsInWhenTheStageIsInViewAndTheBarFillsAsTheBoardReports) {
  Play(ColourRows(4, 20));
  Wait(1.0);
  Keep("power_bar_monkey");
  EXPECT_NE(Draw().FindPicture("rig/monkey/head"), nullptr) << "the monkey is on stage";
  EXPECT_NE(PictureAt("ui/button/round", GameUiLayout::kMonkeyBag), nullptr) << "the bag of power balls";
  EXPECT_EQ(PictureAt("ui/slot", GameUiLayout::kBottomSlots[0]), nullptr) << "the monkey's look has no slots";
  EXPECT_EQ(BarFillWidth(), 0.0f);
  // The last step is lower than the one before it, so the bar has to shrink as well as grow: it
  // follows the reported value and does not just add up.
  const struct {
    float fill;
    float share;
  } steps[] = {{0.25f, 0.25f}, {0.6f, 0.6f}, {0.3f, 0.3f}};
  // The fill runs inside the bar with 16 pixels taken off its width. A bar 216 wide would leave
  // 200, and a share of 0.25 would then draw 50.
  const float well = GameUiLayout::kPowerBarSize.x - 16.0f;
  for (const auto& step : steps) {
    Publish(events::PowerFill{step.fill});
    Wait(0.3);
    EXPECT_NEAR(BarFillWidth(), well * step.share, 2.0f) << step.fill;
  }
}

TEST_F(PowerBar, PoppedBubblesFillTheBarAndAThirdOfTheBoardFillsIt) {
  Play(ColourRows(6, 40));
  Wait(1.0);
  const int total = Game().TotalBallInLevel();
  // With ten balls or more the two pops below fill at most 6/10 of the bar, so the first width is
  // measured well short of full.
  ASSERT_GT(total, 9);
  Pop(5, 0);
  Pop(5, 1);
  Wait(0.5);
  const float well = GameUiLayout::kPowerBarSize.x - 16.0f;
  // The bar is full at a third of the board, so two pops fill 2 / (total / 3) = 6 / total. With 60
  // balls that is 2 of 20, a tenth of the well.
  EXPECT_NEAR(BarFillWidth(), well * 6.0f / static_cast<float>(total), 2.0f);
  // Goes on along row 5 from where the two pops stopped, then along row 4, and quits as soon as
  // the bar reports itself full, so the test needs no exact count.
  for (int column = 2; column < 10 && !Power().isFullPowerBallOfMonkey; ++column) Pop(5, column);
  for (int column = 0; column < 11 && !Power().isFullPowerBallOfMonkey; ++column) Pop(4, column);
  Wait(0.5);
  EXPECT_TRUE(Power().isFullPowerBallOfMonkey);
  EXPECT_NEAR(BarFillWidth(), well, 1.0f);
  EXPECT_NE(PictureAt("ball/" + std::string(BubbleTypeName(Power().powerBallType)),
                      BarCentre() + GameUiLayout::kPowerBallOnBar),
            nullptr);
}

TEST_F(PowerBar, AHammerTakenFromTheMenuIsFired) {
  Play(ColourRows(6, 40));
  Wait(1.0);
  harness.Tap(GameUiLayout::kMonkeyBag);
  Wait(0.5);
  // The menu unfolds to the left of the bag with 86 between neighbouring balls, which puts the
  // hammer one place away.
  harness.Tap({GameUiLayout::kMonkeyBag.x - 86.0f, GameUiLayout::kMenuRowY});
  Wait(0.5);
  WaitForTheCannon();
  // Being in the store is not enough here: the hammer must be the current ball, because the next
  // tap fires that one.
  ASSERT_EQ(Cannon().GetBubble(CannonController::currentBallIndex)->GetDataType(), BubbleType::Hammer);
  Keep("power_ball_loaded");
  const auto before = harness.Board().size();
  harness.Tap(TouchPad::ScreenPointForAngle(0.0f));
  Wait(0.6);
  Keep("power_ball_fired");
  Wait(2.0);
  EXPECT_LT(harness.Board().size(), before) << "the hammer knocked bubbles off";
  EXPECT_GE(Played(std::string(GameSfxController::SfxHammer)), 1);
}

TEST_F(PowerBar, NothingOfTheFullBarOrTheMonkeyTakesAnAimingTouch) {
  Play(ColourRows(3, 30));
  Wait(1.0);
  // Fills the bar directly, with no bubbles popped, so that its ball is in place while the aims
  // are tried.
  Publish(events::PowerFull{});
  Wait(0.5);
  // The widest aims start just above the cannon's mouth, level with the bar's ball.
  for (const float angle : {-80.0f, -75.0f, -72.0f, -71.5f, -65.0f, -60.0f, 60.0f, 70.0f, 80.0f}) {
    WaitForTheCannon();
    // Wait until the next ball is ready as well, otherwise a tap could be lost to reloading and
    // look as if the bar had taken it.
    ASSERT_TRUE(harness.RunUntil([this] { return Cannon().canShoot && Cannon().isPrepareBallDone; }, 600));
    // Read afresh for each angle, so every pass checks that its own tap cost exactly one shot.
    const int shots = harness.Rules().shotsLeft;
    harness.Tap(TouchPad::ScreenPointForAngle(angle));
    harness.Steps(3);
    EXPECT_EQ(harness.Rules().shotsLeft, shots - 1) << "the shot at " << angle << " was fired";
  }
  EXPECT_EQ(Game().totalBallSpecial, 0) << "and no aim took the bar's ball";
}

TEST_F(PowerBar, AFullBarHoldsAPowerBallThatATapFliesIntoTheCannon) {
  Play(ColourRows(4, 20));
  Wait(1.0);
  Publish(events::PowerFill{1.0f});
  Publish(events::PowerFull{});
  Wait(0.5);
  // Kept before the tap, so the same kind of ball can be looked for on the bar, on its way and in
  // the cannon.
  const BubbleType type = Power().powerBallType;
  const std::string picture = "ball/" + std::string(BubbleTypeName(type));
  ASSERT_NE(PictureAt(picture, BarCentre() + GameUiLayout::kPowerBallOnBar), nullptr)
      << "the bar shows its ball";
  Keep("power_bar_full");
  const int before = Game().totalBallSpecial;

  harness.Tap(BarCentre());
  // Stops partway: 0.8 seconds in, the ball has left the bar but is not loaded. The further 1.2
  // seconds below cover the rest of the trip.
  Wait(0.8);
  Keep("power_ball_flying");
  EXPECT_FALSE(Loaded(type)) << "still on its way";
  EXPECT_EQ(PictureAt(picture, BarCentre() + GameUiLayout::kPowerBallOnBar), nullptr)
      << "the bar gave its ball away";
  Wait(1.2);
  WaitForTheCannon();
  EXPECT_TRUE(Loaded(type));
  EXPECT_GE(BallsDrawnNearTheCannon(type), 1);
  EXPECT_EQ(Played(std::string(GameSfxController::SfxPowerUpAdd)), 1);
  EXPECT_EQ(Game().totalBallSpecial, before + 1);
  EXPECT_EQ(Board().totalBallDestroyed, 0) << "the bar starts filling again";
  EXPECT_FALSE(Power().isFullPowerBallOfMonkey);

  // The bar is empty now: another tap gives nothing.
  harness.Tap(BarCentre());
  // As long as the first delivery was given, 0.8 + 1.2 seconds, so a second ball would have had
  // time to arrive and be counted.
  Wait(2.0);
  EXPECT_EQ(Played(std::string(GameSfxController::SfxPowerUpAdd)), 1);
  EXPECT_EQ(Game().totalBallSpecial, before + 1);
}

TEST_F(PowerBar, WithNoPickAdvertReadyTheFullBarGivesItsBallAtOnce) {
  Play(ColourRows(4, 20));
  Wait(1.0);
  // Takes away the advert tied to picking the bar's ball; the tap then has to deliver without one.
  AdManager::Instance()->DestroyInterstitialPickPowerBall();
  Publish(events::PowerFull{});
  const BubbleType type = Power().powerBallType;
  harness.Tap(BarCentre());
  Wait(2.0);
  WaitForTheCannon();
  EXPECT_TRUE(Loaded(type));
  EXPECT_EQ(Played(std::string(GameSfxController::SfxPowerUpAdd)), 1);
}

TEST_F(PowerBar, APowerBallOnItsWayWhenTheLevelEndsIsNotDelivered) {
  Play(ColourRows(4, 20));
  Wait(1.0);
  Publish(events::PowerFull{});
  const BubbleType type = Power().powerBallType;
  harness.Tap(BarCentre());
  // Half a second is short of the 0.8 at which the ball is known to be still flying, so the level
  // ends in mid-flight. The 3 seconds after that outlast a normal delivery.
  Wait(0.5);
  Game().EndGame(GameState::Lose);
  Wait(3.0);
  EXPECT_FALSE(Loaded(type));
  EXPECT_EQ(BallsDrawnNearTheCannon(type), 0);
  EXPECT_EQ(Played(std::string(GameSfxController::SfxPowerUpAdd)), 0);
}

TEST_F(PowerBar, TheBagOpensTheMenuWhoseBallsArePaidByAnAdvertGrantedOnce) {
  Play(ColourRows(4, 20));
  Wait(1.0);
  const eng::Vec2 bag = GameUiLayout::kMonkeyBag;
  const eng::Vec2 hammer{bag.x - 86.0f, GameUiLayout::kMenuRowY};  // the fourth of five
  EXPECT_EQ(PictureAt("ball/Hammer", hammer), nullptr) << "folded in the bag";
  harness.Tap(bag);
  Wait(0.5);
  Keep("power_ball_menu");
  ASSERT_NE(PictureAt("ball/Hammer", hammer), nullptr);
  // The shuriken is the farthest ball checked, four places or 344 to the left of the bag.
  EXPECT_NE(PictureAt("ball/Shuriken", {bag.x - 4.0f * 86.0f, GameUiLayout::kMenuRowY}), nullptr);

  harness.Tap(hammer);
  Wait(0.5);
  WaitForTheCannon();
  EXPECT_TRUE(Loaded(BubbleType::Hammer));
  EXPECT_EQ(Game().totalBallSpecial, 1);
  Wait(0.5);
  EXPECT_EQ(PictureAt("ball/Hammer", hammer), nullptr) << "the menu folded away";
  // The same advert reporting its reward again grants nothing more.
  Power().AdCallbackHandlerPowerBall(ResultAdsPowerBall::AdsRewarded);
  Wait(0.5);
  EXPECT_EQ(Game().totalBallSpecial, 1);
}

TEST_F(PowerBar, AMenuBallWithNoAdvertReadySaysSoAndGivesNothing) {
  Play(ColourRows(4, 20));
  Wait(1.0);
  // The menu's balls use a different advert from the bar's pick, so this is the one to remove
  // here.
  AdManager::Instance()->DestroyInterstitialPowerBall();
  Power().ClickMenuPowerBall(BubbleType::Rainbow);
  harness.Steps(2);
  EXPECT_TRUE(Drawn("Ads was not loaded !"));
  Wait(1.0);
  EXPECT_FALSE(Loaded(BubbleType::Rainbow));
  // Together with the second already waited this makes 2.5, past the toast's two seconds.
  Wait(1.5);
  EXPECT_FALSE(Drawn("Ads was not loaded !")) << "the toast goes after two seconds";
}

TEST_F(PowerBar, AfterTheLevelEndedTheBagAndTheFullBarDoNothing) {
  Play(ColourRows(4, 20));
  Wait(1.0);
  Publish(events::PowerFull{});
  Game().EndGame(GameState::Lose);
  harness.Steps(1);
  // The handlers are called directly, so the result does not depend on whether a tap would still
  // reach the bag or the bar.
  Power().ClickBagOfMonkey();
  Power().ClickPowerBallOfMonkey();
  Wait(3.0);
  EXPECT_FALSE(Power().powerBarMonkeyField->IsOpen());
  EXPECT_EQ(Game().totalBallSpecial, 0);
  EXPECT_EQ(Played(std::string(GameSfxController::SfxPowerUpAdd)), 0);
}

// --- the classic look: slots, stars and the shop

TEST_F(ClassicPowerBar, AStarFliesToItsSlotWhichGainsABallAndBlinks) {
  Play(ColourRows(4, 20));
  Wait(0.5);
  EXPECT_EQ(Draw().FindPicture("rig/monkey/head"), nullptr) << "no monkey in the classic look";
  ASSERT_NE(PictureAt("ui/slot", SlotCentre(2)), nullptr);
  // The badge sits 28 right of and 28 below the slot's centre, as y grows upwards here. It shows a
  // plus while the slot is empty and the number held otherwise.
  EXPECT_NE(PictureAt("ui/icon/plus", SlotCentre(2) + eng::Vec2{28.0f, -28.0f}), nullptr);
  Keep("power_bar_classic");
  Publish(events::Star{2});
  // At 0.9 seconds the star is drawn but the slot still counts 0; the ball is added on arrival,
  // within the next second.
  Wait(0.9);
  Keep("power_star_flying");
  EXPECT_NE(Draw().FindPicture("ui/star/on"), nullptr) << "the star is on its way";
  EXPECT_EQ(Slot(2).num, 0);
  Wait(1.0);
  EXPECT_EQ(Slot(2).num, 1);
  EXPECT_EQ(TextAt(Pixel(SlotCentre(2) + eng::Vec2{28.0f, -28.0f})), "1");
  EXPECT_EQ(PictureAt("ui/icon/plus", SlotCentre(2) + eng::Vec2{28.0f, -28.0f}), nullptr);
  EXPECT_EQ(Played(std::string(GameSfxController::SfxPowerUpAdd)), 1);
  EXPECT_EQ(Game().totalBallSpecial, 1);
  Wait(1.2);
  EXPECT_TRUE(Slot(2).IsBlinking());
}

TEST_F(ClassicPowerBar, ASlotTappedWhileTheCannonSwapsOnlyPulses) {
  Play(ColourRows(4, 20));
  Wait(0.5);
  // Hands the slot one ball directly, without a star, so the tap has something it could spend.
  Slot(2).SetUp(1);
  const float idle = PictureAt("ui/slot", SlotCentre(2))->Size().x;
  // The swap must be under way when the tap lands; the assert makes sure of it, since otherwise
  // the ball would load.
  Cannon().SwitchBall();
  ASSERT_TRUE(Cannon().isSwitching);
  harness.Tap(SlotCentre(2));
  harness.Steps(12);  // up to the pulse's height
  EXPECT_GT(PictureAt("ui/slot", SlotCentre(2))->Size().x, idle * 1.1f) << "the slot pulses";
  Wait(1.0);
  EXPECT_NEAR(PictureAt("ui/slot", SlotCentre(2))->Size().x, idle, 0.5f) << "and settles";
  EXPECT_EQ(Slot(2).num, 1);
  EXPECT_FALSE(Loaded(BubbleType::Hammer));
}

TEST_F(ClassicPowerBar, TheLastHeldBallGoesIntoTheCannonAndThePlusComesBack) {
  Play(ColourRows(4, 20));
  Wait(0.5);
  Slot(2).SetUp(1);
  EXPECT_EQ(TextAt(Pixel(SlotCentre(2) + eng::Vec2{28.0f, -28.0f})), "1");
  // Taken before the tap, because loading the special ball raises the shots left by one: 20 would
  // become 21.
  const int shots = harness.Rules().shotsLeft;
  harness.Tap(SlotCentre(2));
  Wait(0.6);
  WaitForTheCannon();
  EXPECT_TRUE(Loaded(BubbleType::Hammer));
  EXPECT_GE(BallsDrawnNearTheCannon(BubbleType::Hammer), 1);
  EXPECT_EQ(harness.Rules().shotsLeft, shots + 1) << "the special ball is a shot of its own";
  EXPECT_NE(PictureAt("ui/icon/plus", SlotCentre(2) + eng::Vec2{28.0f, -28.0f}), nullptr);
  EXPECT_EQ(TextAt(Pixel(SlotCentre(2) + eng::Vec2{28.0f, -28.0f})), "");
  EXPECT_FALSE(Slot(2).IsBlinking());
}

TEST_F(ClassicPowerBar, AnAdvertRewardArrivingTwiceLoadsOneBall) {
  Play(ColourRows(4, 20));
  Wait(0.5);
  harness.Tap(SlotCentre(0));  // none held: the advert pays one out
  Wait(0.3);
  WaitForTheCannon();
  // The slots hold fixed kinds: the tests find the shuriken in slot 0, the light bullet in slot 1
  // and the hammer in slot 2.
  ASSERT_TRUE(Loaded(BubbleType::Shuriken));
  ASSERT_EQ(Game().totalBallSpecial, 1);
  // The tap's advert has already paid out, so two more reports of the same reward must leave the
  // count at 1, in the store and in the picture.
  Slot(0).AdCallbackhandler(ResultAdsPowerBall::AdsRewarded);
  Slot(0).AdCallbackhandler(ResultAdsPowerBall::AdsRewarded);
  Wait(1.0);
  EXPECT_EQ(Game().totalBallSpecial, 1);
  int shuriken = 0;
  for (const BaseBubble* ball : Cannon().storeBalls)
    if (ball && ball->GetDataType() == BubbleType::Shuriken) ++shuriken;
  EXPECT_EQ(shuriken, 1);
  EXPECT_EQ(BallsDrawnNearTheCannon(BubbleType::Shuriken), 1);
}

TEST_F(ClassicPowerBar, AnAdvertThatFailsToLoadSaysSoAndGivesNothing) {
  Play(ColourRows(4, 20));
  Wait(0.5);
  // Feeds the failure to the slot's handler directly, so no advert has to be made to fail.
  Slot(1).AdCallbackhandler(ResultAdsPowerBall::AdsFailedToLoad);
  harness.Steps(2);
  EXPECT_TRUE(Drawn("Failed to load Video!"));
  Wait(1.0);
  EXPECT_FALSE(Loaded(BubbleType::LightBullet));
  EXPECT_EQ(Game().totalBallSpecial, 0);
}

TEST_F(ClassicPowerBar, TenCoinsDoNotBuyTheElevenCoinPackElevenDoAndTheBallsLastTheRun) {
  Play(ColourRows(4, 20));
  Wait(0.5);
  // One coin short of the price of 11, to test the edge of what can be afforded.
  DataController::Instance().Player.TotalCoin = 10;
  harness.Tap(SlotCentre(2) + eng::Vec2{-30.0f, 30.0f});  // the hammer's coin
  Wait(0.6);
  EXPECT_TRUE(Drawn("Hammer"));
  EXPECT_TRUE(Drawn("Hammer can drop a big cluster of bubbles around hit target"));
  EXPECT_TRUE(Drawn("x3"));
  EXPECT_TRUE(Drawn("x18"));
  EXPECT_TRUE(Drawn("11"));
  EXPECT_TRUE(Drawn("Your coins: 10"));
  Keep("shop");
  auto& shop = *Power().purchasePopup;
  shop.OnPurchase(0);
  Wait(0.6);
  Keep("shop_not_enough_coins");
  EXPECT_TRUE(Drawn(SpecialBulletPurchasePopup::kNotEnough));
  EXPECT_EQ(Played(std::string(UISfxController::SfxPopupClose)), 1);
  EXPECT_EQ(DataController::Instance().Player.TotalCoin, 10);
  EXPECT_EQ(Slot(2).num, 0);
  // Answering no closes the notice but keeps the shop usable, so the same pack can be tried again
  // below.
  shop.confirmPopup->OnNoButton();
  Wait(0.6);
  EXPECT_FALSE(Drawn(SpecialBulletPurchasePopup::kNotEnough));

  // Exactly the price is enough: 11 - 11 leaves 0 coins, and the slot goes from 0 to 3 balls.
  DataController::Instance().Player.TotalCoin = 11;
  shop.OnPurchase(0);
  Wait(0.6);
  EXPECT_EQ(DataController::Instance().Player.TotalCoin, 0);
  EXPECT_FALSE(Drawn("x18")) << "the shop closed";
  EXPECT_EQ(TextAt(Pixel(SlotCentre(2) + eng::Vec2{28.0f, -28.0f})), "3");
  // One is used here; the two left come with the next level.
  harness.Tap(SlotCentre(2));
  Wait(0.6);
  WaitForTheCannon();
  EXPECT_TRUE(Loaded(BubbleType::Hammer));
  // Starts another level without buying again: 3 bought less 1 used must still show as 2.
  Play(ColourRows(4, 20), 2);
  Wait(0.5);
  EXPECT_EQ(TextAt(Pixel(SlotCentre(2) + eng::Vec2{28.0f, -28.0f})), "2");
}

}  // namespace
}  // namespace game_test
