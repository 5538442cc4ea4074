// The game screen's interface, read from what the real scene draws.
#include "game/game_ui.hpp"

#include <gtest/gtest.h>

#include "bubbles/game_events.hpp"
#include "engine/core/node.hpp"
#include "engine/render/camera.hpp"
#include "engine/services/analytics.hpp"
#include "engine/ui/button.hpp"
#include "game/game_scenes.hpp"
#include "hud_fixture.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"
#include "ui/popups/rate_game_popup.hpp"
#include "ui/popups/simple_popup.hpp"
#include "ui/popups/victory_popup.hpp"

namespace game_test {
namespace {

TEST(GameUIFormat, ScoresHaveDotsBetweenThousands) {
  struct Case {
    int value;
    const char* shown;
  };
  // 999 and 1000 stand on either side of the first dot, and -4500 shows that the sign does not
  // count as a digit when grouping.
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.000"}, Case{12345, "12.345"},
                        Case{1234567, "1.234.567"}, Case{-4500, "-4.500"}})
    EXPECT_EQ(GameUI::FormatScore(c.value), c.shown);
}

TEST_F(Hud, TheTopBarShowsLevelScoreAndShotsAndTheBoardStartsBelowIt) {
  Play(ColourRows(4, 20), 7);
  EXPECT_TRUE(Drawn("LEVEL 7"));
  EXPECT_EQ(Score(), "0");
  EXPECT_EQ(Shots(), "20");
  EXPECT_TRUE(Drawn("SHOTS"));
  EXPECT_FALSE(Drawn("0/0")) << "no target counter on a level without targets";
  EXPECT_EQ(log.FindPicture("ui/icon/target"), nullptr);
  // The board's top row of cells lies wholly under the top bar (pictures are a little larger than
  // their cells; the bar is drawn over them).
  const eng::DrawnItem* bar = log.FindPicture("ui/topbar");
  ASSERT_NE(bar, nullptr);
  // Starts far below any screen so that the first bubble replaces it; if it is still 1e9 after the
  // loop, no bubble was drawn, and the assertion below stops the test from passing on an empty
  // board.
  float topmostBubble = 1e9f;
  for (const eng::DrawnItem& item : log.Items())
    if (item.kind == eng::DrawnItem::Kind::Sprite && item.name.starts_with("bubble/"))
      topmostBubble =
          std::min(topmostBubble,
                   item.Center().y - (GameSceneLayout::kCellSize - GameSceneLayout::kCellOffsetY) * 0.5f);
  ASSERT_LT(topmostBubble, 1e9f) << "bubbles drawn";
  EXPECT_GE(topmostBubble, 150.0f - 1.0f);
  EXPECT_NE(log.FindPicture("ui/icon/pause"), nullptr) << "a pause button, not raw text buttons";
  EXPECT_FALSE(Drawn("Replay"));
  EXPECT_FALSE(Drawn("Map"));
}

TEST_F(Hud, TheShotCounterShowsTheLevelsShotsDuringTheOpeningPan) {
  // Opened through the harness without waiting for the stage, so that the counter can be read
  // while the board is still moving.
  harness.OpenText(WriteLevelDocument(ColourRows(12, 24)), {1, 7});
  harness.Steps(30);
  // Guards the premise: were the stage ready by now, the check below would say nothing about the
  // pan.
  ASSERT_FALSE(Game().StageReady()) << "still panning";
  EXPECT_EQ(Shots(), "24");
  ASSERT_TRUE(harness.WaitForStage());
  EXPECT_EQ(Shots(), "24");
}

TEST_F(Hud, TargetsAreCountedOnLevelsThatHaveThem) {
  XMLLevel level = ColourRows(3, 20);
  // Two tiles of the colour rows are turned into targets, which is where the 2 in "0/2" comes
  // from.
  level.Tiles[0].ID = static_cast<int>(BubbleType::Target);
  level.Tiles[5].ID = static_cast<int>(BubbleType::Target);
  Play(level);
  Keep("targets");
  EXPECT_TRUE(Drawn("0/2"));
  EXPECT_NE(log.FindPicture("ui/icon/target"), nullptr);
  // The negative first argument does not reach the screen: with -1 and a total of 4 the counter
  // reads 0/4.
  Ui().UpdateTotalTargetCount(-1, 4);
  EXPECT_TRUE(Drawn("0/4"));
}

TEST_F(Hud, ABigScoreShowsAtOnceWithDots) {
  Play(ColourRows(3, 20));
  // No step runs between this call and the read, so the number must be written by the call itself
  // and not by a later count.
  Ui().UpdateScore(1234567, 0, 0.0f);
  EXPECT_EQ(Score(), "1.234.567");
}

TEST_F(Hud, OverlappingCountsEndOnTheRealScore) {
  // A shot that pops (counted after a delay) and drops (counted at once): the counts overlap, and
  // the one that finishes last once wrote the smaller total.
  Play(ColourRows(3, 20));
  // This count waits 0.3 s and ends on 1100, while the next starts at once and ends on 1100 + 1200
  // = 2300. The late one therefore finishes last with the smaller total in hand.
  Ui().UpdateScore(1100, 1100, 0.3f);
  Ui().UpdateScore(2300, 1200, 0.0f);
  int shown = 0;
  // Read after every step, because a fall in the number could last a single frame and be missed by
  // a check at the end.
  for (int step = 0; step < 120; ++step) {
    harness.Steps(1);
    const std::string text = Score();
    // The dots have to go first: std::stoi stops at the first character that is not a digit and
    // would read "1.100" as 1.
    std::string digits;
    for (char c : text)
      if (c != '.') digits += c;
    const int value = std::stoi(digits);
    EXPECT_GE(value, shown) << "the display never counts down (step " << step << ")";
    shown = value;
  }
  EXPECT_EQ(Score(), "2.300");
}

TEST_F(Hud, ShotsThatPopAndDropEndOnTheScore) {
  Play(ColourRows(4, 20));
  // Scores the way the board reports a pop and then the drops below it.
  Game().GainBubbleScore(3, true, {0.0f, 300.0f}, 0.0f);
  // The middle report has the longest delay, so the counts overlap and end out of order. The
  // points are 3 x 100, 10 x 200 and 2 x 100, 2500 together.
  Game().GainBubbleScore(10, false, {0.0f, 200.0f}, 0.2f);
  Game().GainBubbleScore(2, true, {0.0f, 100.0f}, 0.1f);
  // The last text is due at 0.2 + 0.4 = 0.6 s and the first at 0.4 s, so at 0.65 s all three are
  // on screen together.
  Wait(0.65);
  // Each report floats its points, 0.4 s after its delay.
  for (const char* points : {"300", "2000", "200"}) EXPECT_TRUE(Drawn(points)) << points;
  Wait(1.0);
  // The display is held against the rules' score and then against a fixed number, so an error
  // shared by both sides would still show.
  EXPECT_EQ(Score(), GameUI::FormatScore(harness.Rules().score));
  EXPECT_EQ(Score(), "2.500");
}

TEST_F(Hud, StarsLightOnePerStepAndStayLit) {
  Play(ColourRows(3, 20));
  Ui().SetUpRatingScores({0.33f, 0.66f, 1.0f});
  // Draws a new frame on each call, so it counts the stars as they are now and leaves that frame
  // in `log` for the checks that follow.
  auto lit = [this] { return Draw().CountPictures(GameUI::kStarOn); };
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(Draw().CountPictures(GameUI::kStarOff), 3);
  Ui().UpdateRating(0.7f, 0.0f);
  // 0.7 passes the thresholds 0.33 and 0.66 together, yet the stars must light one step apart, so
  // the count is kept for each step.
  std::vector<int> perStep;
  for (int step = 0; step < 4; ++step) {
    harness.Steps(1);
    perStep.push_back(lit());
  }
  EXPECT_EQ(perStep.front(), 1) << "the first on the bar's first step";
  EXPECT_EQ(perStep[1], 2) << "the second on the next";
  EXPECT_EQ(perStep.back(), 2) << "0.7 earns two";
  Wait(0.5);
  // 0.4 lies below the second star's 0.66, but that star has been earned and has to stay lit.
  Ui().UpdateRating(0.4f, 0.0f);
  Wait(0.5);
  EXPECT_EQ(lit(), 2) << "a lower bar turns no star grey";
  Ui().UpdateRating(1.0f, 0.0f);
  Wait(0.5);
  EXPECT_EQ(lit(), 3);
  // Each star sits at its threshold along the bar's fill.
  const eng::DrawnItem* fill = log.FindPicture("ui/bar/fill");
  ASSERT_NE(fill, nullptr);
  std::vector<float> xs;
  for (const eng::DrawnItem& item : log.Items())
    if (item.name == GameUI::kStarOn) xs.push_back(item.Center().x);
  ASSERT_EQ(xs.size(), 3u);
  // The rating is 1.0 here, so the fill spans the whole bar and its width can serve as the scale
  // for the thresholds. After a lower rating the expected positions would be wrong.
  const float width = fill->Size().x;
  EXPECT_NEAR(xs[0], fill->min.x + width * 0.33f, 1.5f);
  EXPECT_NEAR(xs[1], fill->min.x + width * 0.66f, 1.5f);
  EXPECT_NEAR(xs[2], fill->max.x, 1.5f);
}

TEST_F(Hud, ThreeShotsLeftWarnsOnceWithAPulse) {
  Play(ColourRows(3, 5));
  // The width is copied out as a number because the item belongs to `log`, which the next Draw
  // fills anew.
  const float rest = Draw().FindPicture("ui/slot")->Size().x;
  // From 5 shots this leaves 4, one above the warning; the next call reaches 3.
  Game().UpdateCurrentBall(-1);
  EXPECT_EQ(Played("SfxWarning"), 0);
  Game().UpdateCurrentBall(-1);
  EXPECT_EQ(Shots(), "3");
  EXPECT_EQ(Played("SfxWarning"), 1);
  Wait(0.2);
  EXPECT_GT(Draw().FindPicture("ui/slot")->Size().x, rest * 1.15f) << "the counter swells";
  Wait(1.2);
  EXPECT_NEAR(Draw().FindPicture("ui/slot")->Size().x, rest, 0.5f) << "and settles";
  // Goes to 2 and then reports no change at all; neither may sound the warning again.
  Game().UpdateCurrentBall(-1);
  Game().UpdateCurrentBall(0);
  EXPECT_EQ(Played("SfxWarning"), 1) << "once";
}

TEST_F(Hud, FloatingScoresRiseFromWhereTheyWereScored) {
  Play(ColourRows(3, 20));
  eng::Camera* camera = eng::Camera::Main(harness.Engine());
  // Screen points given to the camera have y up from the bottom, while drawn items have y down
  // from the top, so 700 here is 1280 - 700 = 580 in the log.
  const eng::Vec2 world = camera->ScreenToWorld({200.0f, 700.0f});
  Ui().ShowScoreText(world, 300, 0.1f);
  // The text is due 0.1 + 0.4 = 0.5 s after the call, so it is missing at 0.4 s and present at 0.6
  // s.
  Wait(0.4);
  EXPECT_FALSE(Drawn("300")) << "0.4 s after the delay";
  Wait(0.2);
  const eng::DrawnItem* text = Draw().FindText("300");
  ASSERT_NE(text, nullptr);
  EXPECT_NEAR(text->Center().x, 200.0f, 4.0f);
  // The text has to lie between its start at 580, with 4 pixels of slack, and 500, so it may have
  // risen by at most 80.
  EXPECT_LT(text->Center().y, 1280.0f - 700.0f + 4.0f);
  EXPECT_GT(text->Center().y, 1280.0f - 700.0f - 80.0f);
  Wait(1.0);
  EXPECT_FALSE(Drawn("300")) << "gone, and back in its pool";
}

TEST_F(Hud, TheComboTextStaysUnderTheTopBorderAndInsideTheBoard) {
  Play(ColourRows(3, 20));
  eng::Camera* camera = eng::Camera::Main(harness.Engine());
  // Asked for far up and far to the right.
  Ui().ShowTextEffectCombo(camera->ScreenToWorld({1000.0f, 1270.0f}), "Combo\nx3");
  harness.Steps(1);
  const eng::DrawnItem* text = Draw().FindText("Combo\nx3");
  ASSERT_NE(text, nullptr);
  // The x asked for, 1000, is beyond the 720 wide screen; the text is held 240 to the right of the
  // middle, at 600.
  EXPECT_NEAR(text->Center().x, 360.0f + 240.0f, 2.0f);
  // 0.2 of a screen width (144 units) under the board's top edge, which is the top bar's bottom.
  EXPECT_NEAR(text->Center().y, 150.0f + 144.0f, 3.0f);
  // In a quarter of a second the text rises 50, from 294 to 244. It is looked up again since the
  // earlier pointer belongs to the previous frame.
  Wait(0.25);
  EXPECT_NEAR(Draw().FindText("Combo\nx3")->Center().y, 150.0f + 144.0f - 50.0f, 3.0f);
  Wait(1.0);
  EXPECT_FALSE(Drawn("Combo\nx3"));
}

TEST_F(Hud, PraiseComboConfettiAndDimmingComeFromTheRulesEvents) {
  Play(ColourRows(3, 20));
  // The events are published directly, with no shot fired, so what appears can only come from the
  // interface listening to them.
  PublishGameEvent(events::Praise{"Great!", Rgba8{88, 171, 19, 255}});
  PublishGameEvent(events::Confetti{});
  PublishGameEvent(events::Combo{2, BoardPoint{0.0f, 0.0f}});
  PublishGameEvent(events::Dim{true});
  Wait(0.3);
  // `shown` refers to the fixture's `log`, so the checks on it must finish before anything draws
  // again, and Drawn does draw.
  const eng::DrawLog& shown = Draw();
  const eng::DrawnItem* praise = shown.FindText("Great!");
  ASSERT_NE(praise, nullptr);
  EXPECT_NEAR(praise->color.g, 171.0f / 255.0f, 0.01f);
  EXPECT_GT(praise->color.a, 0.9f);
  EXPECT_NEAR(praise->Center().x, 360.0f, 4.0f);
  EXPECT_NE(shown.FindText("Combo\nx2"), nullptr);
  EXPECT_GT(shown.CountPictures("fx/confetti"), 40);
  const eng::DrawnItem* background = shown.FindPicture(Ui().bgPicture);
  ASSERT_NE(background, nullptr);
  EXPECT_NEAR(background->color.r, 0.2f, 0.01f);
  PublishGameEvent(events::Dim{false});
  Wait(2.0);
  EXPECT_FALSE(Drawn("Great!"));
  // Reads the frame that the Drawn call just above rendered; without that call `log` would still
  // hold the confetti.
  EXPECT_EQ(log.CountPictures("fx/confetti"), 0) << "two seconds of confetti";
  EXPECT_NEAR(log.FindPicture(Ui().bgPicture)->color.r, 1.0f, 0.01f);
}

TEST_F(Hud, TheReplayQuestionClosesOnASecondPress) {
  Play(ColourRows(3, 20));
  Game().UpdateCurrentBall(-1);  // a shot was fired: leaving asks first
  Game().OnReplayButton();
  Wait(0.4);
  EXPECT_TRUE(Drawn("Replay?"));
  EXPECT_TRUE(Drawn("Yes"));
  Keep("replay_question");
  // The second press answers the open question with no instead of asking again, hence the sound of
  // a refusal.
  Game().OnReplayButton();
  EXPECT_EQ(Played("SfxPopupNo"), 1);
  Wait(0.4);
  EXPECT_FALSE(Drawn("Replay?"));
  EXPECT_EQ(Game().LevelNumber(), 1) << "still the same scene";
  // The text of the question is cleared on closing, so no question counts as pending afterwards.
  EXPECT_EQ(Ui().confirmText, "");
}

TEST_F(Hud, TheBackKeyAsksToQuitAndASecondPressClosesTheQuestion) {
  Play(ColourRows(3, 20));
  Game().UpdateCurrentBall(-1);
  Back();
  Wait(0.4);
  EXPECT_TRUE(Drawn("QUIT GAME?"));
  Back();
  Wait(0.4);
  EXPECT_FALSE(Drawn("QUIT GAME?"));
  // Closing with the back key has its own sound, SfxPopupClose, where a second press on replay
  // plays SfxPopupNo.
  EXPECT_EQ(Played("SfxPopupClose"), 1);
  ASSERT_NE(harness.Controller(), nullptr) << "still in the level";
}

TEST_F(Hud, ThePauseMenuFreezesPlayAndHoldsReplayMapAndTheSwitches) {
  Play(ColourRows(3, 20));
  Ui().OnPauseButton();
  Wait(0.5);
  Keep("pause");
  const eng::DrawLog& menu = Draw();
  EXPECT_TRUE(Ui().IsPaused());
  // Scaled time stands still from here until the menu closes, yet the question below opens and
  // closes within its waits. The popups therefore cannot run on scaled time, or the menu could
  // never be left.
  EXPECT_FLOAT_EQ(harness.Engine().Time().timeScale, 0.0f);
  for (const char* text : {"PAUSED", "Resume", "Replay", "Map"})
    EXPECT_NE(menu.FindText(text), nullptr) << text;
  EXPECT_NE(menu.FindPicture("ui/icon/sound"), nullptr);
  EXPECT_NE(menu.FindPicture("ui/icon/music"), nullptr);
  // Replay over the pause menu asks; the back key closes the question first, then the menu.
  Game().UpdateCurrentBall(-1);
  Game().OnReplayButton();
  Wait(0.4);
  EXPECT_TRUE(Drawn("Replay?"));
  Back();
  Wait(0.4);
  EXPECT_FALSE(Drawn("Replay?"));
  EXPECT_TRUE(Drawn("PAUSED"));
  Back();
  Wait(0.4);
  EXPECT_FALSE(Drawn("PAUSED"));
  EXPECT_FALSE(Ui().IsPaused());
  EXPECT_FLOAT_EQ(harness.Engine().Time().timeScale, 1.0f);
}

// Every text drawn inside a pill button stays inside the pill.
void ExpectButtonTextsInside(const eng::DrawLog& log) {
  // Relies on the order of drawing: a button's label comes after its pill, so the latest pill seen
  // is the one the next text is measured against. Round buttons are passed over and do not replace
  // it.
  const eng::DrawnItem* pill = nullptr;
  for (const eng::DrawnItem& item : log.Items()) {
    if (item.kind == eng::DrawnItem::Kind::Image && item.name.starts_with("ui/button/") &&
        item.name != "ui/button/round") {
      pill = &item;
      continue;
    }
    if (item.kind != eng::DrawnItem::Kind::Text || !pill) continue;
    // A text centred outside the pill is not its label and is not measured. For one centred
    // inside, the left and right edges must stay within the pill.
    if (item.Center().x > pill->min.x && item.Center().x < pill->max.x && item.Center().y > pill->min.y &&
        item.Center().y < pill->max.y) {
      EXPECT_GE(item.min.x, pill->min.x) << item.name;
      EXPECT_LE(item.max.x, pill->max.x) << item.name;
    }
    // One pill is paired with one text at most; kept longer, it would be compared with later texts
    // that merely lie over it.
    pill = nullptr;
  }
}

TEST_F(Hud, ButtonTextsStayInsideTheirButtons) {
  Play(ColourRows(3, 20));
  Ui().OnPauseButton();
  Wait(0.5);
  ASSERT_TRUE(Drawn("Replay"));
  ExpectButtonTextsInside(log);
  Ui().OnPauseButton();
  Back();
  Wait(0.5);
  Ui().ShowGameEndState(GameState::Lose, 0, 0, false);
  Wait(0.5);
  ASSERT_TRUE(Drawn("Retry"));
  Keep("defeat");
  // Still the frame that Drawn("Retry") rendered: Keep uses a renderer of its own and does not
  // write to `log`.
  ExpectButtonTextsInside(log);
}

TEST_F(Hud, TextsAreAtLeastFourteenPixelsOnASmallPhone) {
  Play(ColourRows(3, 20));
  XMLLevel level = ColourRows(3, 20);
  // 360 x 640 is half the reference screen each way. The pointers stay valid during the loop
  // because Draw returns a reference to the fixture's own log, not a temporary.
  for (const eng::DrawnItem* text : Draw(360, 640).Texts()) EXPECT_GE(text->pixelSize, 14) << text->name;
  Ui().OnPauseButton();
  Wait(0.5);
  for (const eng::DrawnItem* text : Draw(360, 640).Texts()) EXPECT_GE(text->pixelSize, 14) << text->name;
}

TEST_F(Hud, TheSaveMeOfferCountsItsSecondsDown) {
  Play(ColourRows(3, 20));
  Game().EndGame(GameState::Lose);
  harness.Steps(2);
  EXPECT_TRUE(Drawn("Save me"));
  EXPECT_TRUE(Drawn("9")) << "ten seconds, the first frame taken off";
  // A little under 10 seconds less 3 leaves between 6 and 7, and the counter shows whole seconds
  // rounded down, hence 6.
  Wait(3.0);
  EXPECT_TRUE(Drawn("6"));
  Keep("save_me");
}

class RatePrompt : public Hud {
 protected:
  // Reaches the victory screen without playing: the level is set first, since the prompt depends
  // on it, and the end state is then shown directly. The second of waiting gives the prompt time
  // to open over it.
  void Win(int level) {
    Global::Level = level;
    Ui().ShowGameEndState(GameState::Win, 3, 12000, true);
    Wait(1.0);
  }
  bool PromptShown() { return Ui().rateGamePopup->IsOpen(); }
};

TEST_F(RatePrompt, ComesAtTheChosenLevelsAndBackAfterNoThanks) {
  Play(ColourRows(3, 20));
  Win(10);
  ASSERT_TRUE(PromptShown());
  Keep("rate_prompt");
  const eng::DrawLog& prompt = Draw();
  EXPECT_NE(prompt.FindText(Ui().rateTexts.Value(XMLRate::Body)), nullptr);
  EXPECT_NE(prompt.FindText(Ui().rateTexts.Value(XMLRate::Decline)), nullptr);
  EXPECT_NE(prompt.FindText("12.000"), nullptr) << "over the victory screen";
  EXPECT_EQ(Stored(std::string(PrefKey::IsDoneRating)), 1);
  Ui().rateGamePopup->btnNoThanks->Press();
  // The stored mark goes from 1, written when the prompt is shown, to -1 for a refusal. After -1
  // the prompt may come back at a later chosen level, while the 5 stored for a rating further down
  // ends it.
  EXPECT_EQ(Stored(std::string(PrefKey::IsDoneRating)), -1);
  Wait(0.5);
  EXPECT_FALSE(PromptShown());
  ASSERT_EQ(harness.Analytics().EventsNamed("rate_dialog_ev").size(), 1u);

  // The victory popup is closed before the next win, so that each Win opens it afresh.
  Ui().victoryPopup->Hide();
  Wait(0.5);
  Win(11);
  EXPECT_FALSE(PromptShown()) << "not a chosen level";
  Wait(1.5);  // the stars have popped in
  Keep("victory");
  Ui().victoryPopup->Hide();
  Wait(0.5);
  Win(20);
  EXPECT_TRUE(PromptShown()) << "back at level 20";
  Ui().rateGamePopup->btnRate->Press();
  EXPECT_EQ(Stored(std::string(PrefKey::IsDoneRating)), 5);
  Ui().victoryPopup->Hide();
  Wait(0.5);
  Win(30);
  EXPECT_FALSE(PromptShown()) << "a rating ends it for good";
}

TEST_F(RatePrompt, TheBackKeyClosesThePromptBeforeAnythingElse) {
  Play(ColourRows(3, 20));
  // Another chosen level, with the prompt lying over the victory screen. One press of the back key
  // may take away only the upper of the two.
  Win(60);
  ASSERT_TRUE(PromptShown());
  Back();
  Wait(0.5);
  EXPECT_FALSE(PromptShown());
  ASSERT_NE(harness.Controller(), nullptr);
  EXPECT_TRUE(Drawn("12.000")) << "the victory screen stays";
}

}  // namespace
}  // namespace game_test
