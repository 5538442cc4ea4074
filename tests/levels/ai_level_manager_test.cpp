/*
 * Feeds made-up level results to the balancing statistics and checks the number of shots a later
 * level is then given. Finish records a result in the shared Statistics and in the prefs, and
 * Balanced asks for the corrected shot count from both. The statistics are one record for the
 * whole program, so every case that needs a clean start assigns a fresh one. Expected shots are
 * worked out by hand from the bubbles left, the shots left, the losing streak and the win rate of
 * a block of ten levels.
 */
#include "levels/ai_level_manager.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "engine/store/prefs.hpp"
#include "engine/store/scoped_data_folder.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"

namespace {

using Stats = AILevelManager::Statistics;

class Balancing : public ::testing::Test {
 protected:
  // The record outlives a test, so it is cleared before and after; otherwise one test's streak or
  // totals would change the next one's shots.
  void SetUp() override { AILevelManager::Current() = Stats{}; }
  void TearDown() override { AILevelManager::Current() = Stats{}; }

  // A finished level of `bubbles` at layout and `shots` at the start, with what was left of each.
  void Finish(int level, bool won, int bubbles, int bubblesLeft, int shots, int shotsLeft) {
    AILevelManager::SetParamLevelFinished(prefs, level, won, true, bubbles, bubblesLeft, shots, shotsLeft);
  }
  int Balanced(int level, int shots) { return AILevelManager::CheckBalancingLevel(prefs, level, shots); }

  // Must stay declared before prefs, whose path is built from this folder when the members are
  // initialised in order.
  ScopedDataFolder folder;
  eng::Prefs prefs{folder.Path() + "/prefs.xml"};
};

TEST_F(Balancing, WithNothingRecordedALevelKeepsItsShots) {
  // Level 20 belongs to a block that could have a stored win rate; with none stored it must not be
  // corrected.
  for (const int level : {1, 20, 150}) EXPECT_EQ(Balanced(level, 30), 30) << "level " << level;
}

TEST_F(Balancing, AnEasyWinAtLevelTwentyHalvesTheShotsButNeverBelowAThird) {
  struct Case {
    int shotsLeft;  // of 30, in the only level recorded
    int expected;
  };
  // With 15 of 30 shots left the win needed 15, so 15 are given. With 27 left it needed 3, but the
  // floor is a third, 30 / 3 = 10. With 2 left the win was not easy and all 30 stay.
  for (const Case c : {Case{15, 15}, Case{27, 10}, Case{2, 30}}) {
    AILevelManager::Current() = Stats{};
    Finish(5, true, 60, 0, 30, c.shotsLeft);
    EXPECT_EQ(Balanced(20, 30), c.expected) << c.shotsLeft << " shots left";
  }
}

TEST_F(Balancing, ABlockRateIsStoredOnceAndScalesItsOwnTenLevels) {
  // Levels won at 10 and 15, lost at 20, each leaving 40 of 100 bubbles and no shot.
  Finish(10, true, 100, 40, 30, 0);
  Finish(15, true, 100, 40, 30, 0);
  Finish(20, false, 100, 40, 30, 0);
  // Finishing level 10 closes block 1 with one win of one, 1.0. The counts then start again, so
  // level 20 closes block 2 with one win of two, 0.5; carried on, they would have given 2 of 3.
  // The default -2 cannot be mistaken for a rate.
  EXPECT_FLOAT_EQ(prefs.GetFloat(PrefKey::Last10LevelsWinRate(1), -2.0f), 1.0f);
  EXPECT_FLOAT_EQ(prefs.GetFloat(PrefKey::Last10LevelsWinRate(2), -2.0f), 0.5f);
  EXPECT_EQ(prefs.GetInt(PrefKey::IsFirstTimeLevel, 0), 20);
  // A loss with 40% of the bubbles left gives 1.4 x 30 = 42 shots before the block's correction:
  // block 1 won everything (above the target: fewer), block 2 half (below it: more).
  struct Case {
    int level;
    int expected;
  };
  // Level 19 still takes block 1's rate and drops from 42 to 34. Levels 20 and 29 take block 2's
  // and rise to 68 and 64. Level 30 would take block 3's, which is not stored, so 42 stands.
  for (const Case c : {Case{19, 34}, Case{20, 68}, Case{29, 64}, Case{30, 42}})
    EXPECT_EQ(Balanced(c.level, 30), c.expected) << "level " << c.level;
}

TEST_F(Balancing, FinishingLevelTenAgainKeepsTheFirstBlockRate) {
  Finish(10, true, 100, 0, 30, 5);
  ASSERT_FLOAT_EQ(prefs.GetFloat(PrefKey::Last10LevelsWinRate(1), -2.0f), 1.0f);
  Finish(10, false, 100, 50, 30, 0);
  EXPECT_FLOAT_EQ(prefs.GetFloat(PrefKey::Last10LevelsWinRate(1), -2.0f), 1.0f);
  EXPECT_EQ(AILevelManager::Current().countTotalCurrent10LevelsFail, 1)
      << "the loss counts towards the next block";
  EXPECT_EQ(AILevelManager::Current().countTotalCurrent10LevelsWin, 0);
}

TEST_F(Balancing, ALosingStreakAddsShotsAndAWinAfterThreeLossesOnlyShortensIt) {
  std::vector<int> streak;
  // A loss after wins jumps straight to -1 instead of counting down from 2, while a win at -3
  // moves one step to -2 instead of starting again at 1.
  for (const bool won : {true, true, false, false, false, true}) {
    Finish(5, won, 100, 50, 20, 0);
    streak.push_back(AILevelManager::Current().countLastLevelWinFail);
  }
  EXPECT_EQ(streak, (std::vector<int>{1, 2, -1, -2, -3, -2}));

  // After a loss leaving half the board: 0.5 x 20 shots, twice that at -3, four times from -4.
  struct Case {
    int streak;
    int expected;
  };
  for (const Case c : {Case{-2, 10}, Case{-3, 20}, Case{-4, 40}, Case{-9, 40}}) {
    Stats& s = AILevelManager::Current();
    s = Stats{};
    // The last level and the totals get the same counts, so both say that half the bubbles were
    // left and the streak is the one thing that differs between cases.
    s.countHangBallLastLevel = s.countTotalHangBallAllLevel = 100;
    s.countHangBallLastLevelUnused = s.countTotalHangBallAllLevelUnused = 50;
    s.countLastLevelWinFail = c.streak;
    EXPECT_EQ(Balanced(5, 20), c.expected) << "streak " << c.streak;
  }
}

TEST_F(Balancing, TheCountersAreStoredUnderTheirNamesAndLoadBack) {
  Finish(3, true, 80, 0, 25, 4);
  Finish(4, false, 90, 12, 22, 0);
  for (const std::string_view key : PrefKey::BalancingCounters) EXPECT_TRUE(prefs.HasKey(key)) << key;
  // Totals add up over both levels, as in 80 + 90 = 170 bubbles, while the last-level counters
  // keep just the second one, 22 shots.
  EXPECT_EQ(prefs.GetInt(PrefKey::countTotalPlay, 0), 2);
  EXPECT_EQ(prefs.GetInt(PrefKey::countTotalHangBallAllLevel, 0), 170);
  EXPECT_EQ(prefs.GetInt(PrefKey::countShootBallLastLevel, 0), 22);
  EXPECT_EQ(prefs.GetInt(PrefKey::countLastLevelPlayingFail, 0), 1);
  ASSERT_TRUE(prefs.Save());

  // A copy, not a reference: the shared record is wiped next, so whatever comes back must have
  // been read from the file.
  const Stats recorded = AILevelManager::Current();
  AILevelManager::Current() = Stats{};
  eng::Prefs again{prefs.Path()};
  again.Load();
  AILevelManager::GetParamLevelInit(again, 4);
  Stats expected = recorded;
  expected.countTotalLast10LevelsWinRate = -2.0f;  // no block closed yet
  EXPECT_EQ(AILevelManager::Current(), expected);
}

TEST_F(Balancing, OnlyTheStoredSwitchTurnsItOn) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  // The value has to be exactly 1; a stored 2 counts as off, just like 0 or no entry.
  for (const Case c : {Case{std::nullopt, false}, Case{0, false}, Case{2, false}, Case{1, true}}) {
    eng::Prefs store{folder.Path() + "/switch.xml"};
    if (c.stored) store.SetInt(PrefKey::UseBalancing, *c.stored);
    store.SetInt(PrefKey::countTotalPlay, 7);
    AILevelManager::Current() = Stats{};
    AILevelManager::StartUp(store, 1);
    EXPECT_EQ(Global::isUsingAIBalance, c.on);
    EXPECT_EQ(AILevelManager::Current().countTotalPlay, c.on ? 7 : 0) << "statistics load only when on";
  }
  // This flag is shared by the program and the last case left it on, so it is put back for later
  // tests.
  Global::isUsingAIBalance = false;
}

// A hand-edited store cannot make a counter wrap or the result leave the integers.
TEST_F(Balancing, CountersAtTheLimitStayThere) {
  // Refers to the shared record itself, so the checks below see what Finish and the assignments do
  // to it.
  Stats& s = AILevelManager::Current();
  s.countTotalShootBallAllLevel = std::numeric_limits<int>::max();
  s.countLastLevelWinFail = std::numeric_limits<int>::min();
  // One more loss would take the streak below the smallest int and the shots would push the total
  // past the largest, so both must stop at the limit instead of overflowing.
  Finish(5, false, 10, 10, 30, 30);
  EXPECT_EQ(s.countTotalShootBallAllLevel, std::numeric_limits<int>::max());
  EXPECT_EQ(s.countLastLevelWinFail, std::numeric_limits<int>::min());
  // The share left becomes about 2.1 billion to 1; times 30 shots that is far past an int, so the
  // answer is cut to a fixed ceiling.
  s.countHangBallLastLevelUnused = std::numeric_limits<int>::max();
  s.countHangBallLastLevel = 1;
  EXPECT_EQ(Balanced(5, 30), 1'000'000'000);
}

}  // namespace
