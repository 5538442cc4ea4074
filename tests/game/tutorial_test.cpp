/*
 * Plays levels through the HUD harness and checks the tutorial pages from the player's side: what
 * is drawn, what a tap does, and how many shots the rules still count. Level 1 goes through two
 * pages, aiming then swapping, and a board drag must cost a shot only once both are closed. Level
 * 2 has no tutorial, so it also serves as a quiet stage for driving the popup directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "game/game_scenes.hpp"
#include "game/tutorials.hpp"
#include "hud_fixture.hpp"
#include "player/pref_keys.hpp"
#include "ui/popups/tutorial_popup.hpp"

namespace game_test {
namespace {

class Tutorial : public Hud {
 protected:
  // Starts a board that gives 20 shots, the number the later shot counts are measured from.
  // Waiting for the stage and then 0.6 s matters, because text and pictures are looked up where
  // they are drawn at that moment.
  void PlayWithTutorials(int level) {
    harness.OpenText(WriteLevelDocument(ColourRows(3, 20)), {level, 7, true});
    ASSERT_TRUE(harness.WaitForStage());
    Wait(0.6);  // the page slides in
  }
  // Finds the popup while it is closed too: the level 2 tests use the result with no page open.
  TutorialPopup* Popup() {
    return harness.Engine().SceneContainer().GetComponentInChildren<TutorialPopup>(true);
  }
  // Taps the middle of what was drawn for `text`, as a finger would.
  void TapText(const std::string& text) {
    const eng::DrawnItem* drawn = Draw().FindText(text);
    ASSERT_NE(drawn, nullptr) << text;
    // Drawn items and taps measure y from opposite edges of the 1280-high screen, so something
    // drawn at y 1000 is tapped at 280.
    harness.Tap({drawn->Center().x, 1280.0f - drawn->Center().y});
    harness.Steps(2);
  }
  void ShootUp() {
    // Drag gives the step at which the finger lifts, so the harness runs up to that step and one
    // beyond it for the shot to be taken.
    const long long release = harness.Drag({360.0f, 500.0f}, {360.0f, 1000.0f}, 6);
    harness.Steps(static_cast<int>(release - harness.Now()) + 1);
  }
};

TEST_F(Tutorial, TheFirstLevelTeachesAimingThenSwappingOnceAndHoldsTheShotsMeanwhile) {
  PlayWithTutorials(1);
  ASSERT_TRUE(Drawn("Aim and shoot"));
  Keep("tutorial-aim");
  const eng::DrawnItem* hand = Draw().FindPicture("ui/tutorial/hand");
  const eng::DrawnItem* arrow = Draw().FindPicture("ui/tutorial/arrow");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(arrow, nullptr);
  // The expected centre works out at 360 + 128 x 0.0625 = 368: the picture sits 8 to the right.
  EXPECT_NEAR(hand->Center().x, 360.0f + 128.0f * (0.5f - 56.0f / 128.0f), 2.0f) << "over the cannon's line";
  EXPECT_LT(arrow->max.y, hand->min.y) << "the arrow points on from the hand";
  ShootUp();
  EXPECT_EQ(harness.Rules().shotsLeft, 20) << "the open page keeps drags off the board";

  TapText("OK");
  Wait(0.8);
  EXPECT_FALSE(Drawn("Aim and shoot"));
  ASSERT_TRUE(Drawn("Swap balls"));
  Keep("tutorial-swap");
  hand = Draw().FindPicture("ui/tutorial/hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_NEAR(hand->min.y, 640.0f - GameSceneLayout::kCannonY, 50.0f) << "the fingertip taps the cannon";
  EXPECT_EQ(Draw().FindPicture("ui/tutorial/arrow"), nullptr) << "a tap has no arrow";

  TapText("OK");
  Wait(0.6);
  EXPECT_FALSE(Drawn("Swap balls"));
  EXPECT_EQ(Draw().FindPicture("ui/tutorial/hand"), nullptr);
  // A second Prefs loaded from the same path reads the file itself, so a value held only in memory
  // would not pass.
  eng::Prefs saved{eng::Prefs::Instance().Path()};
  saved.Load();
  EXPECT_EQ(saved.GetInt(PrefKey::TutorialSeen(1), 0), 1) << "seen to the end, kept on disk";
  ShootUp();
  EXPECT_EQ(harness.Rules().shotsLeft, 19) << "the board takes the drag again";

  PlayWithTutorials(1);
  EXPECT_FALSE(Drawn("Aim and shoot")) << "shown once";
}

TEST_F(Tutorial, OnlyLevelsOfTheTableTeach) {
  ASSERT_TRUE(TutorialFor(2).empty());
  PlayWithTutorials(2);
  EXPECT_EQ(Draw().FindPicture("ui/tutorial/hand"), nullptr);
  EXPECT_FALSE(Popup()->IsOpen());
  ShootUp();
  EXPECT_EQ(harness.Rules().shotsLeft, 19);
}

TEST_F(Tutorial, SettingUpAgainLeavesEachButtonOneActionAndNoButtonsHidesTheRow) {
  PlayWithTutorials(2);
  TutorialPopup& popup = *Popup();
  int first = 0;
  int second = 0;
  // Neither set-up is shown before the next one, so a button that gathered actions would run both
  // on the single tap and raise both counters.
  popup.SetUp("One", "first page", false, true, [&first] { ++first; });
  popup.SetUp("Two", "second page", false, true, [&second] { ++second; });
  popup.ShowUp({}, false, true);
  Wait(0.5);
  EXPECT_TRUE(Drawn("Two"));
  EXPECT_TRUE(Drawn("second page"));
  TapText("OK");
  EXPECT_EQ(first, 0) << "the first set-up's action was replaced";
  EXPECT_EQ(second, 1);
  EXPECT_EQ(harness.Engine().Service<eng::AudioService>().PlayCount("SfxPopupYes"), 1);
  Wait(0.5);
  EXPECT_FALSE(popup.IsOpen()) << "OK hides the popup";

  popup.SetUp("", "just words", false, false);
  popup.ShowUp();
  Wait(0.5);
  EXPECT_TRUE(Drawn("Two")) << "an empty title keeps the last one";
  EXPECT_TRUE(Drawn("just words"));
  EXPECT_FALSE(Drawn("OK")) << "no buttons: the row is hidden";
}

}  // namespace
}  // namespace game_test
