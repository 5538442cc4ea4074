/*
 * Checks how a game is scored, rated, ended, stored and left, mostly by driving GameController
 * directly instead of aiming shots. A test usually opens a level with Play, changes the board or
 * the shots through Pop, UpdateScore and UpdateCurrentBall, calls EndGame, and then steps the
 * harness until the end screen appears. Results are read from the harness rules, the UI fields and
 * the stored preferences, and the order matters: some values must be right at once and others only
 * after time has run.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio_service.hpp"
#include "engine/core/stepping.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/services/analytics.hpp"
#include "engine/store/text_resource.hpp"
#include "game/save_me_ui.hpp"
#include "game_scene_fixture.hpp"
#include "player/pref_keys.hpp"
#include "rules/rating.hpp"

namespace game_test {
namespace {

TEST(GameRules, RatingFollowsScoreAndWhatIsLeftOnTheBoard) {
  struct Case {
    int score, onBoard, shots, saveMe, previous, expected;
  };
  // Thresholds 1000, 2000, 3000 and 100 bubbles at layout.
  const Case table[] = {
      {1500, 50, 10, 0, 0, 1},  // ratio 0.5 < 0.7
      {1500, 25, 10, 0, 0, 2},  // ratio 0.25 < 0.3
      {3000, 90, 10, 0, 0, 3},  // the third threshold
      {3000, 90, 10, 5, 0, 2},  // saved by extra shots: at most two stars
      {500, 5, 2, 0, 1, 3},     // nearly cleared with two shots to spare
      {500, 5, 1, 0, 1, 1},     // nearly cleared, too few shots: unchanged
      {500, 80, 10, 0, 2, 2},   // nothing reached: unchanged, even from two stars
      {1000, 80, 10, 0, 0, 1},  // the first threshold
      {2000, 80, 10, 0, 3, 2},  // the rating falls back when the board fills again
  };
  // The level total stays at 100, so the number of bubbles left is also the percentage: 25 left
  // gives the ratio 0.25.
  for (const Case& c : table) {
    RatingInputs in;
    in.score = c.score;
    in.thresholds = {1000, 2000, 3000};
    in.bubblesOnBoard = c.onBoard;
    in.totalBallInLevel = 100;
    in.currentBallCount = c.shots;
    in.saveMeBallCount = c.saveMe;
    in.previousRate = c.previous;
    EXPECT_EQ(RateFor(in), c.expected) << "score " << c.score << ", " << c.onBoard << " left";
  }
}

TEST_F(GameScene, BackgroundAdvancesEveryTenLevelsAndRepeatsEveryFifty) {
  // The expected index is (level - 1) / 10 % 5 in whole numbers: level 11 gives 1, level 50 gives
  // 4, and level 51 gives 5 % 5 = 0. The pairs sit on both sides of each change.
  const std::pair<int, int> table[] = {{1, 0}, {10, 0}, {11, 1}, {50, 4}, {51, 0}, {60, 0}, {61, 1}};
  for (const auto& [level, background] : table) {
    harness.OpenText(WriteLevelDocument(ColourRows(2, 10)), {level, 1});
    harness.Steps(1);
    EXPECT_EQ(Game().bgIndex, background) << "level " << level;
    EXPECT_EQ(Ui().bgPicture, "bg/game/" + std::to_string(background)) << "level " << level;
    const auto& requests = harness.Engine().Service<eng::AudioService>().Requests();
    ASSERT_FALSE(requests.empty());
    // Only the newest request is compared, so the music has to be the last sound asked for in the
    // scene's first step.
    EXPECT_EQ(requests.back().clip, "BgmGame[" + std::to_string(background) + "]") << "and its music";
  }
}

TEST_F(GameScene, TheStarsOfAScoreDependOnWhatIsLeftOfTheBoard) {
  // 100 bubbles: nine full rows and half of the tenth.
  XMLLevel level = ColourRows(9, 30);
  // ColourRows(9, 30) lays 5 rows of 11 and 4 rows of 10, which is 95 bubbles. The five added in
  // row 9 make 100, and Rows has to grow to include that row.
  level.Rows = 10;
  for (int column = 0; column < 5; ++column)
    level.Tiles.push_back({static_cast<int>(BubbleType::Color), 2, 9, column});
  Play(level);
  ASSERT_EQ(Game().totalBallInLevel, 100);
  const std::pair<int, int> table[] = {{50, 1}, {25, 2}};  // bubbles left, stars for 1500 points
  for (const auto& [left, stars] : table) {
    // DestroyBubble has to take the bubble out of the list at once, or this loop would not end.
    while (static_cast<int>(Board().BubblesList().size()) > left)
      Board().DestroyBubble(Board().BubblesList().back(), false, false, true, 0.0f, 1.0f, nullptr);
    // The 1500 points are added only in the first round. The second adds 0, so the score stays the
    // same and the extra star comes from the ratio falling from 0.5 to 0.25.
    Game().UpdateScore({}, left == 50 ? 1500 : 0, 0.0f);
    EXPECT_EQ(harness.Rules().stars, stars) << left << " left";
  }
}

TEST_F(GameScene, PopsAndDropsScoreAndTheLastFreedTargetWins) {
  // Zero rows gives a level with its columns, shots and thresholds but no tiles, ready for a
  // layout made by hand.
  XMLLevel level = ColourRows(0, 20);
  level.Rows = 3;
  auto tile = [](BubbleType type, int row, int column) {
    return XMLTile{static_cast<int>(type), static_cast<int>(BubbleColor::Red), row, column};
  };
  // The target in row 1 hangs from the two bubbles above it and falls when both are gone. The
  // target in the top row has to be popped itself, and the bubble at column 5 is there to be left
  // over at the win.
  level.Tiles = {tile(BubbleType::Color, 0, 0), tile(BubbleType::Color, 0, 1), tile(BubbleType::Target, 1, 0),
                 tile(BubbleType::Color, 0, 5), tile(BubbleType::Target, 0, 8)};
  Play(level);
  EXPECT_EQ(harness.Rules().targetsTotal, 2);
  EXPECT_EQ(Ui().txtTotalTargetCount, "0/2");

  Pop(0, 0);
  Pop(0, 1);
  harness.RunFor(0.3);  // the fade ends, the target they held falls
  EXPECT_EQ(ScoreValues(), (std::vector<int>{100, 100, 200})) << "a dropped bubble scores too";
  EXPECT_EQ(harness.Rules().targets, 1);
  EXPECT_EQ(Ui().txtTotalTargetCount, "1/2");
  EXPECT_TRUE(harness.EndGames().empty());

  Pop(0, 8);
  EXPECT_FALSE(harness.Rules().running) << "the last target stops the game at once";
  // The rules stop at once, but EndGame is reported later, after the leftover bubble has fallen,
  // so the test has to step until it arrives.
  ASSERT_TRUE(harness.RunUntil([&] { return !harness.EndGames().empty(); }, eng::StepsFor(10.0)));
  EXPECT_EQ(harness.EndGames().front().state, GameState::Win);
  EXPECT_TRUE(Board().BubblesList().empty()) << "the rest fell before the win";
  EXPECT_EQ(Board().numBubbleFalling, 0);
}

TEST_F(GameScene, AWinAddsTheShotsLeftToTheStoredScoreAndTheSumUpCountsThemIn) {
  struct Case {
    int level;
    int shotsLeft;
    double endScreenAfter;  // seconds after EndGame, at the earliest
  };
  // Each case uses its own level number, so the stored score and the unlocked level cannot be left
  // over from the case before.
  for (const Case c : {Case{1, 3, 1.0}, Case{2, 0, 0.5}}) {
    Play(ColourRows(3, 20), c.level);
    Pop(0, 0);
    Pop(0, 1);
    harness.RunFor(0.5);
    const int boardScore = harness.Rules().score;
    ASSERT_EQ(boardScore, 200);
    // UpdateCurrentBall takes a change, not a total: 3 - 20 = -17 brings the 20 shots down to 3.
    Game().UpdateCurrentBall(c.shotsLeft - 20);
    const long long ended = harness.Now();
    Game().EndGame(GameState::Win);

    // Each shot left is worth 250 points, so three shots turn 200 into 950 and none leaves it at
    // 200.
    const int expected = boardScore + 250 * c.shotsLeft;
    // The final score is known and stored before any time passes. The score on display catches up
    // during the sum-up, which is why it is checked only after the end screen has opened.
    EXPECT_EQ(harness.Rules().gameScore, expected);
    EXPECT_EQ(Stored(PrefKey::ScoreLevel(c.level)), expected) << "stored at once, bonus included";
    EXPECT_EQ(Stored(std::string(PrefKey::CurrentLevel)), c.level + 1) << "the next level is unlocked";
    ASSERT_TRUE(harness.RunUntil([&] { return Ui().endState == GameState::Win; }, eng::StepsFor(10.0)));
    EXPECT_GE(harness.Now() - ended, eng::StepsFor(c.endScreenAfter)) << c.shotsLeft << " shots left";
    EXPECT_EQ(harness.Rules().score, expected) << "the sum-up raises the score to the stored one";
    EXPECT_EQ(Ui().endScore, expected);
    EXPECT_EQ(harness.Rules().shotsLeft, 0);
    // The bonus arrives as one gain of 250 per shot. The second case expects just its own two
    // pops, so the list of gains has to start afresh with each opened level.
    EXPECT_EQ(ScoreValues(),
              (c.shotsLeft == 3 ? std::vector<int>{100, 100, 250, 250, 250} : std::vector<int>{100, 100}));
  }
}

TEST_F(GameScene, TheFirstLossOffersTheSaveMeAndTheSecondGoesStraightToDefeat) {
  Play(ColourRows(3, 20));
  Game().EndGame(GameState::Lose);
  SaveMeUI* offer = Ui().SaveMePopup();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsOpen());
  EXPECT_EQ(harness.Rules().state, GameState::Lose);
  // Stored returns -100 for a key that does not exist, so this means that no rating was written.
  EXPECT_EQ(Stored(PrefKey::RateLevel(1)), -100) << "nothing stored while the offer is open";

  offer->OnSave();  // the advert plays and pays out
  harness.RunFor(0.3);
  EXPECT_FALSE(offer->IsOpen());
  EXPECT_EQ(harness.Rules().state, GameState::Playing);
  // No shot was used before the loss, so the offer's five come on top of the full 20.
  EXPECT_EQ(harness.Rules().shotsLeft, 25);
  EXPECT_TRUE(harness.Rules().running) << "touches come back 0.2 s after the offer";
  // 3000 points reach the third threshold and would earn three stars in a level that was not
  // saved.
  Game().UpdateScore({}, 3000, 0.0f);
  EXPECT_EQ(harness.Rules().stars, 2) << "a saved level earns at most two stars";

  const long long lost = harness.Now();
  Game().EndGame(GameState::Lose);
  EXPECT_FALSE(offer->IsOpen()) << "one offer per level";
  ASSERT_TRUE(harness.RunUntil([&] { return Ui().endState == GameState::Lose; }, eng::StepsFor(2.0)));
  // The wait is checked to the exact step: with no offer to answer, the defeat opens half a second
  // after the loss.
  EXPECT_EQ(harness.Now() - lost, eng::StepsFor(0.5));
  EXPECT_EQ(harness.Rules().score, 0);
  EXPECT_EQ(Stored(PrefKey::ScoreLevel(1)), -100) << "a loss never stores a score";
  EXPECT_EQ(Stored(PrefKey::RateLevel(1)), 0) << "and records no stars for a level that had none";
}

TEST_F(GameScene, DecliningTheSaveMeShowsTheDefeatAtOnce) {
  Play(ColourRows(3, 20));
  Game().EndGame(GameState::Lose);
  Ui().SaveMePopup()->OnIgnore();
  // No step is run after OnIgnore, so the defeat has to open within the call itself, without the
  // half second that follows a second loss.
  EXPECT_EQ(Ui().endState, GameState::Lose);
  EXPECT_EQ(Stored(PrefKey::RateLevel(1)), 0);
}

TEST_F(GameScene, ASecondEndGameChangesNothing) {
  // Both orders are tried, so neither a win nor a loss can replace the result that came first.
  for (const auto& [first, second] :
       {std::pair{GameState::Lose, GameState::Win}, std::pair{GameState::Win, GameState::Lose}}) {
    Play(ColourRows(3, 20));
    Game().EndGame(first);
    // The state is copied right after the first call. The three seconds run later also give
    // delayed work a chance to change the score or the store.
    const HarnessRules before = harness.Rules();
    const auto stored = eng::Prefs::Instance().All();
    Game().EndGame(second);
    harness.RunFor(3.0);
    EXPECT_EQ(harness.Rules().state, first);
    EXPECT_EQ(harness.Rules().gameScore, before.gameScore);
    EXPECT_EQ(eng::Prefs::Instance().All(), stored);
    ASSERT_EQ(harness.EndGames().size(), 2u);
    // Both calls are logged, and the ended flag tells the one that took effect from the one that
    // was refused.
    EXPECT_TRUE(harness.EndGames()[0].ended);
    EXPECT_FALSE(harness.EndGames()[1].ended);
  }
}

TEST_F(GameScene, ABrokenLevelSaysWhichAndWhyAndLeavesProgressAlone) {
  struct Case {
    const char* name;
    std::optional<std::string> document;  // none: the level has no file
    const char* reason;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "Level file Levels/Level12: not found"},
      {"damaged", "<Level><Rows>4</Rows><Tiles><Tile>", "(given text)"},
      {"no stars", "<Level><Rows>2</Rows><Columns>11</Columns><TotalBalls>9</TotalBalls></Level>",
       "(given text)"},
  };
  // Progress is written and saved first, so there is a real file whose text can be compared at the
  // end.
  eng::Prefs& prefs = eng::Prefs::Instance();
  prefs.SetInt(PrefKey::ScoreLevel(12), 4321);
  prefs.SetInt(std::string(PrefKey::CurrentLevel), 13);
  ASSERT_TRUE(prefs.Save());
  const std::string stored = ReadFileText(prefs.Path());
  // The assets root is shared by the whole process, so the old one is kept and put back after the
  // cases.
  const std::string assets = eng::AssetsRoot();
  eng::SetAssetsRoot(folder.Path());  // no level files at all
  for (const Case& c : cases) {
    if (c.document) {
      harness.OpenText(*c.document, {12, 1});
    } else {
      harness.OpenLevel({12, 1});
    }
    harness.RunFor(5.0);
    ASSERT_TRUE(harness.Failure().has_value()) << c.name;
    EXPECT_EQ(Ui().failureTitle, "Level 12 cannot be played") << c.name;
    EXPECT_NE(Ui().failureReason.find(c.reason), std::string::npos) << c.name << ": " << Ui().failureReason;
    EXPECT_EQ(Game().Game(), nullptr) << "no level was started";
    harness.Input().ScheduleBack(harness.Now() + 1);  // the back key, or the panel's button
    harness.RunFor(0.5);                              // under the switcher's cover
    EXPECT_EQ(harness.Engine().ActiveSceneName(), "MapLevelUnLimit") << c.name;
  }
  eng::SetAssetsRoot(assets);
  // The file is compared as text. The line after it checks the value in memory, which could have
  // changed without being saved.
  EXPECT_EQ(ReadFileText(prefs.Path()), stored) << "nothing stored changed";
  EXPECT_EQ(prefs.GetInt(PrefKey::ScoreLevel(12), 0), 4321);
  EXPECT_TRUE(harness.Analytics().events.empty()) << "a level that never started is not reported";
}

TEST_F(GameScene, LeavingReportsTheLevelWithItsAction) {
  Play(ColourRows(3, 20), 4);
  Game().QuitGame();
  harness.RunFor(0.5);
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "MapLevelUnLimit") << "no shot fired yet: no question";

  Play(ColourRows(3, 20), 4);
  // One used shot is enough to make QuitGame ask. Answering no keeps the scene open and must not
  // add an event, as only two are expected at the end.
  Game().UpdateCurrentBall(-1);
  Game().QuitGame();
  EXPECT_EQ(Ui().confirmText, "QUIT GAME?");
  Ui().AnswerConfirm(false);
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "Game");
  Game().EndGame(GameState::Lose);
  Ui().SaveMePopup()->OnIgnore();
  Game().OnReplayButton();  // the level is over: no question
  harness.RunFor(0.5);
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "Game");
  ASSERT_TRUE(harness.WaitForStage());
  EXPECT_EQ(harness.Rules().shotsLeft, 20) << "a fresh start of the level";

  const auto events = harness.Analytics().EventsNamed("level_finish_state");
  ASSERT_EQ(events.size(), 2u);
  // std::get throws when the variant holds another type, so these parameters have to be reported
  // as text, numbers included.
  auto text = [](const eng::AnalyticsEvent* event, std::size_t i) {
    return std::get<std::string>(event->parameters[i].value);
  };
  ASSERT_EQ(events[1]->parameters.size(), 10u);
  EXPECT_EQ(text(events[0], 4), "2") << "back to the map";
  EXPECT_EQ(text(events[1], 0), "4");
  EXPECT_EQ(text(events[1], 1), "0") << "lost";
  EXPECT_EQ(text(events[1], 4), "3") << "replay";
}

// No sum of a game wraps: the score and the win bonus stop at the integer limit, and winning the
// last level number unlocks no level past it.
TEST_F(GameScene, ScoresAndLevelNumbersStopAtTheLimitInsteadOfWrapping) {
  constexpr int kLast = std::numeric_limits<int>::max();
  Play(ColourRows(3, 20), kLast);
  // This leaves room for 50 points, and the pop below is worth 100, so a plain sum would pass the
  // limit.
  Game().UpdateScore({}, kLast - 50, 0.0f);
  Pop(0, 0);
  harness.RunFor(0.5);
  EXPECT_EQ(harness.Rules().score, kLast);
  Game().UpdateCurrentBall(100'000'000);  // a bonus of 25 billion points
  Game().EndGame(GameState::Win);
  EXPECT_EQ(harness.Rules().gameScore, kLast);
  EXPECT_EQ(Stored(PrefKey::ScoreLevel(kLast)), kLast);
  EXPECT_EQ(Stored(std::string(PrefKey::CurrentLevel)), kLast);
  EXPECT_EQ(DataController::Instance().Player.CurrentLevel, kLast);
  // There is no number after the last one, so going on has to stay on the same level.
  Game().NextLevel();
  harness.Steps(2);
  EXPECT_EQ(Global::Level, kLast);
}

}  // namespace

}  // namespace game_test
