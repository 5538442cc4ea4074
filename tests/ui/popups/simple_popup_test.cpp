/*
 * Drives popups in a headless scene through showing, answering and hiding, and checks the frames
 * drawn, the sounds counted and the callbacks run. ShowUp starts a slide, and buttons are pressed
 * after the scene has run long enough for IsActive to become true. An answer or the back key
 * clears IsActive at once and starts the slide out, after which the phase is Hidden. Popups linked
 * by ParentPopup share the back key through their IsClosedOnEsc flags. The derived popups for
 * quitting and purchases go through the same steps.
 */
#include "ui/popups/simple_popup.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "popup_fixture.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/popups/purchase_confirm_popup.hpp"
#include "ui/popups/quit_app_popup.hpp"

namespace popup_test {
namespace {

// Builds a popup that closes on the back key. Its node is switched on here, yet nothing is drawn
// until ShowUp; a test that wants the back key ignored clears the flag afterwards.
SimplePopup* Popup(PopupScene& s, const char* name, ui::PopupLook look = {}) {
  auto* popup = ui::BuildPopup<SimplePopup>(s.canvas->GetNode(), name, look);
  popup->IsClosedOnEsc = true;
  popup->GetNode().SetActive(true);
  return popup;
}

// A look with a single OK button in place of the yes and no pair.
ui::PopupLook StatusLook() {
  ui::PopupLook look;
  look.yesNo = false;
  look.ok = true;
  return look;
}

// A smaller panel, used for a child popup shown over its parent.
ui::PopupLook SmallLook() {
  ui::PopupLook look;
  look.size = {500, 300};
  return look;
}

// The panel's centre on screen (pixels, y down), when drawn.
const eng::DrawnItem* Panel(const eng::DrawLog& log) { return log.FindPicture("ui/panel"); }

TEST(SimplePopup, SlidesInOverTheCoverAndActsOnlyOnceShown) {
  PopupScene s;
  SimplePopup* popup = Popup(s, "Confirm");
  EXPECT_EQ(Panel(s.Draw()), nullptr) << "hidden until shown";
  // The second argument asks for the yes and no buttons, and a third one, used for statuses, asks
  // for OK.
  popup->ShowUp("Replay?", true);
  EXPECT_EQ(s.Played("SfxPopUpShow"), 1);
  s.engine.Steps(1);
  const eng::DrawnItem* sliding = Panel(s.Draw());
  ASSERT_NE(sliding, nullptr);
  // The slide starts near y = 240, which is 400 above the middle at 640, so after one step the
  // panel must still be above 340.
  EXPECT_LT(sliding->Center().y, 640.0f - 300.0f) << "it comes from 400 above its place";
  s.RunFor(0.2f);
  EXPECT_FALSE(popup->IsActive) << "still sliding";
  // IsActive turns true somewhere between 0.2 s and 0.35 s after ShowUp, so a slide made longer
  // than that needs new times here.
  s.RunFor(0.15f);
  const eng::DrawLog& shown = s.Draw();
  ASSERT_NE(Panel(shown), nullptr);
  EXPECT_TRUE(popup->IsActive);
  EXPECT_NEAR(Panel(shown)->Center().y, 640.0f, 0.5f) << "at rest in the middle";
  EXPECT_FLOAT_EQ(Panel(shown)->color.a, 1.0f);
  const eng::DrawnItem* cover = shown.FindPicture("ui/cover");
  ASSERT_NE(cover, nullptr);
  EXPECT_NEAR(cover->color.a, SimplePopup::kCoverAlpha, 0.01f);
  EXPECT_NE(shown.FindText("Replay?"), nullptr);
  EXPECT_NE(shown.FindText("Yes"), nullptr);
  EXPECT_NE(shown.FindText("No"), nullptr);
}

TEST(SimplePopup, ShownTwiceThenOkHidesOnceWithOneSound) {
  PopupScene s;
  SimplePopup* popup = Popup(s, "Status", StatusLook());
  popup->ShowUp("Saved", false, true);
  s.RunFor(0.1f);
  // The second call lands in the middle of the first slide. It must not leave a second showing
  // behind, which would make OK play the hide sound twice or leave the popup on screen.
  popup->ShowUp("Saved", false, true);
  s.RunFor(0.5f);
  ASSERT_TRUE(popup->IsActive);
  ASSERT_NE(s.Draw().FindText("OK"), nullptr);
  // Reads the log directly, so it looks at the same frame as the line before instead of drawing
  // another.
  EXPECT_EQ(s.log.FindText("Yes"), nullptr) << "a status has no question buttons";
  popup->btnOK->Press();
  s.RunFor(0.5f);
  EXPECT_EQ(s.Played("SfxPopUpHide"), 1);
  EXPECT_EQ(Panel(s.Draw()), nullptr);
  EXPECT_EQ(s.log.FindPicture("ui/cover"), nullptr);
  EXPECT_EQ(popup->State(), SimplePopup::Phase::Hidden);
}

TEST(SimplePopup, HideRunsTheHiddenActionOnceAtItsStart) {
  PopupScene s;
  SimplePopup* popup = Popup(s, "Confirm");
  int shown = 0, hidden = 0;
  popup->SetOnShown([&] { ++shown; });
  popup->SetOnHidden([&] { ++hidden; });
  popup->ShowUp();
  s.RunFor(0.4f);
  EXPECT_EQ(shown, 1);
  popup->btnNo->Press();
  // The count is checked with no step in between, so the action must run inside the press itself
  // and not when the slide out ends.
  EXPECT_EQ(hidden, 1) << "at once";
  EXPECT_EQ(s.Played("SfxPopupNo"), 1);
  s.RunFor(0.05f);
  EXPECT_NE(Panel(s.Draw()), nullptr) << "still sliding out";
  s.RunFor(0.3f);
  EXPECT_EQ(Panel(s.Draw()), nullptr);
  popup->ShowUp();
  s.RunFor(0.4f);
  // The second hide finds no hidden action, as the first one used it up. A caller that wants it
  // for each showing has to set it again, while the shown action runs every time.
  popup->Hide();
  EXPECT_EQ(shown, 2) << "the shown action stays";
  EXPECT_EQ(hidden, 1) << "the hidden one was cleared";
}

TEST(SimplePopup, AQuickSecondTapOnAnAnswerIsNotASecondAnswer) {
  PopupScene s;
  SimplePopup* popup = Popup(s, "Confirm");
  int yes = 0, no = 0;
  popup->SetOnButtonYes([&] { ++yes; });
  popup->SetOnButtonNo([&] { ++no; });
  popup->ShowUp("Replay?", true);
  s.RunFor(0.4f);
  popup->btnYes->Press();
  // 0.05 s is shorter than the slide out, so the buttons are still there to be pressed again;
  // answers given now must be dropped, along with their sounds.
  s.RunFor(0.05f);  // sliding out, still on screen
  ASSERT_NE(Panel(s.Draw()), nullptr);
  popup->btnYes->Press();
  popup->btnNo->Press();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(s.Played("SfxPopupYes"), 1);
  EXPECT_EQ(s.Played("SfxPopUpHide"), 1);
}

// Showing a child that closes on the back key clears the parent's IsClosedOnEsc, and the flag
// returns when the child has finished hiding. Without that, a single press would close both.
TEST(SimplePopup, BackKeyClosesTheChildFirstThenTheParent) {
  PopupScene s;
  SimplePopup* parent = Popup(s, "Settings");
  SimplePopup* child = Popup(s, "Confirm", SmallLook());
  child->ParentPopup = parent;
  parent->ShowUp("Settings");
  s.RunFor(0.4f);
  child->ShowUp("Sure?", true);
  s.RunFor(0.4f);
  ASSERT_TRUE(child->IsActive);
  EXPECT_FALSE(parent->IsClosedOnEsc) << "the child holds the back key";

  // Back advances one step, enough for the press to be handled but not for the child's slide out
  // to end, so the parent's flag is read only after a further 0.4 s.
  s.Back();
  EXPECT_FALSE(child->IsActive);
  EXPECT_TRUE(parent->IsActive) << "one press closes only the child";
  s.RunFor(0.4f);
  EXPECT_TRUE(parent->IsClosedOnEsc) << "given back once the child has gone";
  EXPECT_EQ(s.Draw().FindText("Sure?"), nullptr);
  EXPECT_NE(s.log.FindText("Settings"), nullptr);

  s.Back();
  s.RunFor(0.4f);
  EXPECT_EQ(parent->State(), SimplePopup::Phase::Hidden);
  // One close sound for each press, the child's and then the parent's.
  EXPECT_EQ(s.Played("SfxPopupClose"), 2);
}

TEST(SimplePopup, AChildThatIgnoresTheBackKeyLeavesTheParentsAlone) {
  PopupScene s;
  SimplePopup* parent = Popup(s, "Settings");
  SimplePopup* child = Popup(s, "Toast");
  // Cleared before ShowUp, since the showing is what decides whether the child takes over the back
  // key. The parent must keep its flag both during and after the child's stay.
  child->IsClosedOnEsc = false;
  child->ParentPopup = parent;
  parent->ShowUp();
  s.RunFor(0.4f);
  child->ShowUp();
  s.RunFor(0.4f);
  child->Hide();
  s.RunFor(0.4f);
  EXPECT_TRUE(parent->IsClosedOnEsc);
}

TEST(SimplePopup, ButtonCallbacksAreReplacedOrAdded) {
  PopupScene s;
  SimplePopup* popup = Popup(s, "Confirm");
  std::string calls;
  popup->AddOnButtonYes([&] { calls += "a"; });
  // Set drops the "a" added before it and Add appends, which leaves "bc". The popup's own handling
  // of yes is not among the replaced callbacks, so the sound and the closing still happen.
  popup->SetOnButtonYes([&] { calls += "b"; });
  popup->AddOnButtonYes([&] { calls += "c"; });
  popup->ShowUp("?", true);
  s.RunFor(0.4f);
  popup->btnYes->Press();
  EXPECT_EQ(calls, "bc");
  EXPECT_EQ(s.Played("SfxPopupYes"), 1) << "the popup's own yes answers first";
  EXPECT_FALSE(popup->IsActive);
}

TEST(QuitAppPopup, YesEndsTheProgram) {
  PopupScene s;
  auto* popup = ui::BuildPopup<QuitAppPopup>(s.canvas->GetNode(), "Quit", {});
  int quits = 0;
  // Counts the calls in place of ending the program, which would take the test run down with it.
  popup->quitApplication = [&] { ++quits; };
  popup->GetNode().SetActive(true);
  popup->ShowUp("Quit the game?", true);
  s.RunFor(0.4f);
  popup->btnNo->Press();
  EXPECT_EQ(quits, 0);
  // Shown again straight after No, while the popup is still sliding out; it must turn round and be
  // ready to answer within 0.4 s.
  popup->ShowUp("Quit the game?", true);
  s.RunFor(0.4f);
  popup->btnYes->Press();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(s.Played("SfxPopupYes"), 1);
}

}  // namespace
}  // namespace popup_test

namespace popup_test {
namespace {

TEST(PurchaseConfirmPopup, ShowsWhatWasBoughtAndHowMany) {
  PopupScene s;
  // The scene's stock pictures contain no ball, so the bought item's picture is added here.
  s.AddSolid("ball/bomb", {30, 30, 30, 255});
  ui::PopupLook look;
  look.yesNo = false;
  look.ok = true;
  auto* popup = ui::BuildPopup<PurchaseConfirmPopup>(s.canvas->GetNode(), "Bought", look);
  popup->avatar = ui::AddRect(*ui::PopupPanel(*popup), "Avatar", {0.5f, 0.5f}, {-60, 40}, {100, 100})
                      ->AddComponent<eng::UiImage>();
  popup->txtNum = ui::AddLabel(*ui::PopupPanel(*popup), "Num", {0.5f, 0.5f}, {60, 40}, {120, 80}, 44.0f);
  popup->GetNode().SetActive(true);
  // SetUp fills the picture and the count before the popup is shown; a count of 3 is written as
  // "x3".
  popup->SetUp("ball/bomb", 3);
  popup->ShowUp({}, false, true);
  s.RunFor(0.4f);
  const eng::DrawLog& log = s.Draw();
  EXPECT_NE(log.FindPicture("ball/bomb"), nullptr);
  EXPECT_NE(log.FindText("x3"), nullptr);
}

}  // namespace
}  // namespace popup_test
