/*
 * Checks that the last level's statistics change the shots of the next level and that its outcome
 * reaches the preferences file, and that neither happens with the switch off. Both tests fill the
 * shared AILevelManager::Current() before Play, because totalShots is already settled when Play
 * returns, then end the game and look at what was stored.
 */
#include <gtest/gtest.h>

#include "game/save_me_ui.hpp"
#include "game_scene_fixture.hpp"
#include "levels/ai_level_manager.hpp"
#include "player/pref_keys.hpp"

namespace game_test {
namespace {

// The switch and the statistics outlive a single test, so both are set before each test and put
// back after it.
class BalancedScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    Global::isUsingAIBalance = true;
    AILevelManager::Current() = {};
  }
  void TearDown() override {
    Global::isUsingAIBalance = false;
    AILevelManager::Current() = {};
  }
};

TEST_F(BalancedScene, ALevelStartsWithTheBalancedShotsAndItsEndIsRecordedOnDisk) {
  // The last level was won with half of its shots to spare.
  AILevelManager::Statistics& s = AILevelManager::Current();
  s.isLastLevelWin = 1;
  s.countShootBallLastLevel = s.countTotalShootBallAllLevel = 30;
  s.countShootBallLastLevelUnused = s.countTotalShootBallAllLevelUnused = 15;
  DataController::Instance().Player.CurrentLevel = 20;
  Play(ColourRows(3, 30), 20);
  EXPECT_EQ(harness.Rules().totalShots, 15);
  EXPECT_EQ(harness.Rules().shotsLeft, 15) << "the counter shows the balanced shots";

  // Four of the 15 shots are used up, which leaves the 11 expected below as unused.
  Game().UpdateCurrentBall(-4);
  Pop(0, 0);
  harness.RunFor(0.5);
  const int onBoard = static_cast<int>(Board().BubblesList().size());
  Game().EndGame(GameState::Lose);
  Ui().SaveMePopup()->OnIgnore();

  // A second Prefs object reads the file again, so the values checked come from disk and not from
  // memory.
  eng::Prefs saved{eng::Prefs::Instance().Path()};
  saved.Load();
  EXPECT_EQ(saved.GetInt(PrefKey::countTotalPlay, 0), 1);
  EXPECT_EQ(saved.GetInt(PrefKey::isLastLevelWin, -1), 0);
  EXPECT_EQ(saved.GetInt(PrefKey::countShootBallLastLevel, 0), 15) << "the shots play began with";
  EXPECT_EQ(saved.GetInt(PrefKey::countShootBallLastLevelUnused, 0), 11);
  EXPECT_EQ(saved.GetInt(PrefKey::countHangBallLastLevel, 0), 32) << "the bubbles laid out";
  EXPECT_EQ(saved.GetInt(PrefKey::countHangBallLastLevelUnused, 0), onBoard);
  EXPECT_EQ(saved.GetInt(PrefKey::countTotalCurrent10LevelsWin, -1), 0) << "level 20 closed its block";
  EXPECT_FLOAT_EQ(saved.GetFloat(PrefKey::Last10LevelsWinRate(2), -2.0f), 0.0f);
}

TEST_F(GameScene, WithBalancingOffTheFileGivesTheShotsAndNothingIsRecorded) {
  AILevelManager::Current().isLastLevelWin = 1;  // would halve the shots if it were on
  AILevelManager::Current().countShootBallLastLevel = 30;
  AILevelManager::Current().countShootBallLastLevelUnused = 15;
  Play(ColourRows(3, 30), 20);
  EXPECT_EQ(harness.Rules().totalShots, 30);
  Game().EndGame(GameState::Win);
  EXPECT_FALSE(eng::Prefs::Instance().HasKey(PrefKey::countTotalPlay));
  // Plain GameScene does not reset the statistics, so the test clears them itself.
  AILevelManager::Current() = {};
}

}  // namespace
}  // namespace game_test
