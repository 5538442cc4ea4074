// The whole loop a new player goes through, as the program runs it: start-up, the map, the
// level-info popup, the first level played and won with real shots, back on the map with the
// next level open and the stars shown, and the same after starting the game again.
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "game/game_controller.hpp"
#include "game/game_ui.hpp"
#include "player/pref_keys.hpp"
#include "scene_flow_fixture.hpp"
#include "shooting/cannon_controller.hpp"
#include "shooting/touch_pad.hpp"
#include "ui/flow/scene_names.hpp"

namespace {

class PlayThrough : public flow_test::SceneFlow {
 protected:
  bool ReadyToShoot() {
    CannonController* cannon = CannonController::Instance();
    GameController* game = GameController::instance();
    return game && game->StageReady() && game->isGameRunning && cannon && cannon->canShoot &&
           cannon->isPrepareBallDone && !cannon->isPending && !cannon->isSwitching &&
           cannon->GetBubble(CannonController::currentBallIndex) != nullptr;
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < eng::StepsFor(seconds); ++i) {
      if (done()) return true;
      engine->Step();
    }
    return done();
  }
  void Shoot(float angle) {
    ASSERT_TRUE(RunUntil([this] { return ReadyToShoot(); }, 10.0));
    const long long turns = CannonController::Instance()->checkedTurns;
    Input().ScheduleTap(Next(), TouchPad::ScreenPointForAngle(angle));
    ASSERT_TRUE(RunUntil([&] { return CannonController::Instance()->checkedTurns > turns; }, 10.0));
  }
  // The node picture under a level's label, and how many earned stars were drawn over it.
  std::string NodePicture(const std::string& label) {
    const eng::DrawnItem* text = Draw().FindText(label);
    if (!text) return "(no node " + label + ")";
    for (const eng::DrawnItem& item : log.Items())
      if (item.name.rfind("map/node/", 0) == 0 && item.min.x <= text->Center().x &&
          item.max.x >= text->Center().x && item.min.y <= text->Center().y && item.max.y >= text->Center().y)
        return item.name;
    return "(no picture under " + label + ")";
  }
};

TEST_F(PlayThrough, TheFirstLevelFromStartUpToTheMapWithTheSecondOpen) {
  AppOptions options;
  options.seed = 1;
  eng::Random::Shared().Seed(1);
  Start({}, options);
  ASSERT_TRUE(RunUntilScene(kMapScene));
  RunFor(0.5);
  ASSERT_TRUE(TapText("01", 0.8));
  ASSERT_NE(Draw().FindText("Level 1"), nullptr) << "the level-info popup";
  ASSERT_TRUE(TapText("Play", 0.1));
  ASSERT_TRUE(RunUntilScene(kGameScene, 2.0));
  RunFor(0.5);  // the switcher's cover takes touches until it has opened
  // A new player is first shown how to aim, then how to swap.
  ASSERT_TRUE(
      RunUntil([] { return GameController::instance() && GameController::instance()->StageReady(); }, 5.0));
  RunFor(0.6);
  ASSERT_NE(Draw().FindText("Aim and shoot"), nullptr);
  ASSERT_TRUE(TapText("OK", 0.8));
  ASSERT_NE(Draw().FindText("Swap balls"), nullptr);
  ASSERT_TRUE(TapText("OK", 0.5));

  // Found with the simulator (`hexpop sim Level1.xml --seed 1`): these nine shots clear it.
  for (float angle : {-80.0f, -80.0f, -35.0f, -27.5f, -70.0f, -72.5f, -72.5f, -80.0f, -80.0f}) Shoot(angle);
  ASSERT_TRUE(RunUntil(
      [] {
        GameUI* ui = GameUI::Instance();
        return ui && ui->endState == GameState::Win;
      },
      30.0));
  EXPECT_EQ(Stored(std::string(PrefKey::CurrentLevel)), 2);
  const int stars = Stored(PrefKey::RateLevel(1));
  ASSERT_GE(stars, 1);
  ASSERT_LE(stars, 3);

  RunFor(1.0);
  Back();
  ASSERT_TRUE(RunUntilScene(kMapScene, 3.0)) << "back on the map";
  RunFor(0.5);
  const auto shows = [&] {
    EXPECT_EQ(NodePicture("01"), "map/node/active") << "level 1 is finished";
    EXPECT_EQ(NodePicture("02"), "map/node/gray") << "level 2 is the current one";
    EXPECT_EQ(Draw().CountPictures("ui/star/small/on"), stars) << "level 1's stars";
    const eng::DrawnItem* marker = Draw().FindPicture("map/marker");
    const eng::DrawnItem* second = Draw().FindText("02");
    ASSERT_TRUE(marker && second);
    EXPECT_NEAR(marker->Center().x, second->Center().x, 3.0f) << "the marker moved on to level 2";
  };
  shows();
  Input().ScheduleTap(Next(), ScreenPoint(*Draw().FindText("02")));
  RunFor(0.8);
  EXPECT_NE(Draw().FindText("Level 2"), nullptr) << "level 2 opens now";

  Restart();
  ASSERT_TRUE(RunUntilScene(kMapScene));
  RunFor(0.5);
  shows();
}

}  // namespace
