// Start-up to the map, the home screen and the scene switcher, through the real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/rig/rig_library.hpp"
#include "player/pref_keys.hpp"
#include "scene_flow_fixture.hpp"
#include "ui/flow/scene_names.hpp"
#include "ui/flow/ui_controller.hpp"
#include "ui/popups/xml_rate.hpp"
#include "ui/sound/ui_sfx_controller.hpp"

namespace {

using flow_test::SceneFlow;
using U = UISfxController;

// Stored gives -100 for a key that is absent, so the first count check proves that nothing was
// written yet, not that a zero was.
TEST_F(SceneFlow, DefaultFlagsGoFromTheSplashThroughThePreloadToTheMap) {
  Start();
  engine->Step();
  EXPECT_EQ(engine->ActiveSceneName(), kSplashScene);
  EXPECT_NE(Draw().FindText("Hexpop"), nullptr) << "the first frame shows the splash";
  EXPECT_EQ(Stored(std::string(PrefKey::CountOpenGames)), -100) << "not counted before the preload";

  ASSERT_TRUE(RunUntilScene(kPreloadScene));
  EXPECT_NE(Draw().FindPicture("ui/bar/frame"), nullptr) << "the loading bar";
  ASSERT_TRUE(RunUntilScene(kMapScene, 2.0));
  // The list is filled by the engine's scene-loaded callback, so this also rules out a scene
  // opened twice or one in between.
  EXPECT_EQ(scenes, (std::vector<std::string>{kSplashScene, kPreloadScene, kMapScene}));
  auto& rigs = engine->Service<eng::RigLibrary>();
  EXPECT_TRUE(rigs.IsLoaded("hamster") && rigs.IsLoaded("monkey")) << "the figures were read ahead";
  EXPECT_EQ(Stored(std::string(PrefKey::CountOpenGames)), 1);
  EXPECT_NE(Draw().FindText("01"), nullptr) << "the map's first node";

  // The restart builds a new engine but keeps the data folder, so the count goes on from 1 instead
  // of starting over.
  Restart();
  ASSERT_TRUE(RunUntilScene(kMapScene));
  EXPECT_EQ(Stored(std::string(PrefKey::CountOpenGames)), 2) << "one more per start-up";
}

// One step is enough, and the list holds the game scene alone: neither splash, preload nor map was
// opened on the way.
TEST_F(SceneFlow, LevelFlagOpensTheLevelAtOnce) {
  AppOptions options;
  options.level = 3;
  Start({}, options);
  engine->Step();
  EXPECT_EQ(scenes, std::vector<std::string>{kGameScene});
}

// The scale is the larger of width / 720 and height / 1280, so the cover leaves no gap on either
// axis. For 1080 x 2340 that is 2340 / 1280 = 1.828125 rather than 1.5; for 1600 x 1280 the width
// decides.
TEST_F(SceneFlow, CoverScaleFillsTheFrameAcrossTheScreen) {
  EXPECT_FLOAT_EQ(UIController::CoverScale(1080, 1920), 1.5f);
  EXPECT_FLOAT_EQ(UIController::CoverScale(1080, 2340), 1.828125f);
  EXPECT_FLOAT_EQ(UIController::CoverScale(720, 1280), 1.0f);
  EXPECT_FLOAT_EQ(UIController::CoverScale(1600, 1280), 1600.0f / 720.0f);

  // On a tall screen the cover reaches the top and bottom edges while it is closed.
  AppOptions options;
  options.size = PixelSize{1080, 2340};
  Start({}, options);
  ASSERT_TRUE(RunUntilScene(kMapScene));
  Draw();  // the screen learns its size from the picture it is drawn in
  ASSERT_TRUE(UIController::Instance().SwitchScene(kHomeScene));
  // Stops just short of the cover time, to catch the cover while it still hides the old scene.
  RunFor(UIController::kCoverSeconds - 0.02);
  const eng::DrawLog& drawn = Draw();
  // The cover has no picture name to search by, so it is picked out as the unnamed image taller
  // than 2000 of the picture's 2340 pixels.
  const auto frame = std::find_if(drawn.Items().begin(), drawn.Items().end(), [](const eng::DrawnItem& item) {
    return item.kind == eng::DrawnItem::Kind::Image && item.name.empty() && item.Size().y > 2000.0f;
  });
  ASSERT_NE(frame, drawn.Items().end()) << "the cover is drawn";
  EXPECT_LE(frame->min.y, 0.5f);
  EXPECT_GE(frame->max.y, 2339.5f);
  EXPECT_LE(frame->min.x, 0.5f);
  EXPECT_GE(frame->max.x, 1079.5f);
}

TEST_F(SceneFlow, TheHomeScreensBallsRollUnderThePlayButton) {
  Start();
  ASSERT_TRUE(RunUntilScene(kMapScene));
  UIController::Instance().SwitchScene(kHomeScene);
  ASSERT_TRUE(RunUntilScene(kHomeScene));
  RunFor(2.0);
  // The balls drawn in the strip's band, and where the leftmost is.
  const auto strip = [this] {
    // Drawn positions count down from the top, so a strip 390 below the middle of a 1280 high
    // picture is centred at 640 + 390 = 1030. The centres are sorted to make back() the rightmost
    // ball.
    std::vector<float> xs;
    for (const eng::DrawnItem& item : Draw().Items())
      if (item.name.starts_with("bubble/") && std::abs(item.Center().y - (640.0f + 390.0f)) < 30.0f)
        xs.push_back(item.Center().x);
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  const std::vector<float> before = strip();
  ASSERT_GE(before.size(), 7u) << "a row across the screen";
  const eng::DrawnItem* play = Draw().FindText("Play");
  ASSERT_NE(play, nullptr);
  // Here y is turned to point up: the strip's centre is at 250, and the button's must be more than
  // 60 above it.
  EXPECT_GT(1280.0f - play->Center().y, 640.0f - 390.0f + 60.0f) << "under the play button, not over it";
  RunFor(0.5);
  const std::vector<float> after = strip();
  ASSERT_FALSE(after.empty());
  // Each ball has rolled right by its pace (one may have come round on the left meanwhile).
  const float moved = std::fmod(after.back() - before.back() + 100.0f, 100.0f);
  EXPECT_NEAR(moved, 25.0f, 1.5f);
}

// Both taps are queued before any step runs, the second six frames after the first. The cleared
// scene list and the difference in sound plays then show that only one switch came of them.
TEST_F(SceneFlow, ADoubleTapOnPlaySwitchesOnce) {
  Start();
  ASSERT_TRUE(RunUntilScene(kMapScene));
  UIController::Instance().SwitchScene(kHomeScene);
  ASSERT_TRUE(RunUntilScene(kHomeScene));
  RunFor(2.0);  // the play button has risen
  scenes.clear();
  const int before = Played(std::string(U::SfxScreenSwitchingIn));
  const eng::DrawnItem* play = Draw().FindText("Play");
  ASSERT_NE(play, nullptr);
  Input().ScheduleTap(Next(), ScreenPoint(*play));
  Input().ScheduleTap(Next() + 6, ScreenPoint(*play));
  RunFor(1.5);
  EXPECT_EQ(scenes, std::vector<std::string>{kMapScene});
  EXPECT_EQ(Played(std::string(U::SfxScreenSwitchingIn)) - before, 1);
  EXPECT_FALSE(UIController::Instance().IsLoading());
  // A request while one is under way is dropped.
  EXPECT_TRUE(UIController::Instance().SwitchScene(kHomeScene));
  // The refused request is not kept for later either: a second after the home screen opens, it is
  // still the active scene.
  EXPECT_FALSE(UIController::Instance().SwitchScene(kGameScene));
  ASSERT_TRUE(RunUntilScene(kHomeScene));
  RunFor(1.0);
  EXPECT_EQ(engine->ActiveSceneName(), kHomeScene);
}

TEST_F(SceneFlow, BackOnTheHomeScreenAsksToQuitOnceAndNotOverTheSettings) {
  Start();
  ASSERT_TRUE(RunUntilScene(kMapScene));
  UIController::Instance().SwitchScene(kHomeScene);
  ASSERT_TRUE(RunUntilScene(kHomeScene));
  RunFor(2.0);
  // Counts plays of the popup sound, which tells a question asked again from one that merely
  // stayed open.
  const auto questions = [&] { return Played(std::string(U::SfxPopUpShow)); };
  ASSERT_EQ(Draw().FindText("Leave the game?"), nullptr);

  // The settings panel open: the back key does nothing.
  const eng::DrawnItem* drawnGear = Draw().FindPicture("ui/icon/settings");
  ASSERT_NE(drawnGear, nullptr);
  // The point is copied out because the next Draw clears the log that the item belongs to. The
  // same spot serves to open the panel and to close it.
  const eng::Vec2 gear = ScreenPoint(*drawnGear);
  Input().ScheduleTap(Next(), gear);
  RunFor(0.5);
  Back();
  RunFor(0.5);
  EXPECT_EQ(Draw().FindText("Leave the game?"), nullptr);
  Input().ScheduleTap(Next(), gear);
  RunFor(1.0);

  // Both closed: it asks once; the next press closes the question without asking again.
  const int before = questions();
  Back();
  RunFor(0.5);
  EXPECT_NE(Draw().FindText("Leave the game?"), nullptr);
  EXPECT_EQ(questions() - before, 1);
  Back();
  RunFor(0.5);
  EXPECT_EQ(Draw().FindText("Leave the game?"), nullptr);
  EXPECT_EQ(questions() - before, 1);
  Back();
  RunFor(0.5);
  EXPECT_NE(Draw().FindText("Leave the game?"), nullptr);
  EXPECT_EQ(questions() - before, 2);
  EXPECT_EQ(engine->ActiveSceneName(), kHomeScene);
}

// The stored 1 becomes 2 at start-up, which is what brings up the prompt. Showing it raises the
// count to 3, so a later back press goes home.
TEST_F(SceneFlow, TheSecondStartUpAsksForARatingOnTheFirstBackOnTheMap) {
  Start({{std::string(PrefKey::CountOpenGames), 1}});
  ASSERT_TRUE(RunUntilScene(kMapScene));
  ASSERT_EQ(Stored(std::string(PrefKey::CountOpenGames)), 2);
  RunFor(0.5);
  Back();
  RunFor(0.6);
  // The title comes from the same kind of language table rather than a fixed string, so the check
  // does not depend on the system's language.
  const std::string title = XMLRate::ForSystemLanguage().Value(XMLRate::Title);
  EXPECT_NE(Draw().FindText(title), nullptr) << "the prompt's title";
  EXPECT_EQ(Stored(std::string(PrefKey::CountOpenGames)), 3);
  EXPECT_EQ(engine->ActiveSceneName(), kMapScene);
  Back();  // closes the prompt
  RunFor(0.6);
  EXPECT_EQ(Draw().FindText(title), nullptr);
  Back();
  ASSERT_TRUE(RunUntilScene(kHomeScene, 1.0)) << "afterwards the back key goes home";

  // Not on a third start-up, nor for a player who has answered.
  struct Case {
    int opened, done;
  };
  // The first case starts up with a count of 3; the second reaches 2, but the rating is already
  // marked as done.
  for (const Case c : {Case{2, 0}, Case{1, 1}}) {
    eng::Prefs::Instance().SetInt(PrefKey::CountOpenGames, c.opened);
    eng::Prefs::Instance().SetInt(PrefKey::IsDoneRating, c.done);
    // Restart reloads the preferences from the data folder, so values that were only set and not
    // saved would be lost.
    ASSERT_TRUE(eng::Prefs::Instance().Save());
    Restart();
    ASSERT_TRUE(RunUntilScene(kMapScene));
    RunFor(0.5);
    Back();
    EXPECT_TRUE(RunUntilScene(kHomeScene, 1.0)) << c.opened << " " << c.done;
    // Start-up adds its one and the back press adds nothing, since no prompt was shown: 2 ends as
    // 3, and 1 as 2.
    EXPECT_EQ(Stored(std::string(PrefKey::CountOpenGames)), c.opened + 1);
  }
}

}  // namespace
