/*
 * Turns the results of past levels into a shot count for the next one. The methods share one
 * static set of statistics, and one table of key and field pairs drives both loading and storing.
 * StartUp loads the set when the switch is on, a finished level updates it and writes it to the
 * store, and CheckBalancingLevel weighs it together with the block win rate. Load the statistics
 * before recording a result, or the stored counters are overwritten with ones counted from 0.
 */
#include "levels/ai_level_manager.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/store/prefs.hpp"
#include "levels/level_numbers.hpp"
#include "player/global.hpp"
#include "player/pref_keys.hpp"

namespace {
using Stats = AILevelManager::Statistics;

// The stored counters in the order they are written after a level.
constexpr std::array<std::pair<std::string_view, int Stats::*>, PrefKey::BalancingCounters.size()> kCounters{{
    {PrefKey::countTotalPlay, &Stats::countTotalPlay},
    {PrefKey::countTotalWin, &Stats::countTotalWin},
    {PrefKey::countTotalFail, &Stats::countTotalFail},
    {PrefKey::countLevelPlayingWin, &Stats::countLevelPlayingWin},
    {PrefKey::countLevelPlayingFail, &Stats::countLevelPlayingFail},
    {PrefKey::countLastLevelPlayingWin, &Stats::countLastLevelPlayingWin},
    {PrefKey::countLastLevelPlayingFail, &Stats::countLastLevelPlayingFail},
    {PrefKey::isLastLevelWin, &Stats::isLastLevelWin},
    {PrefKey::countLastLevelWinFail, &Stats::countLastLevelWinFail},
    {PrefKey::countHangBallLastLevel, &Stats::countHangBallLastLevel},
    {PrefKey::countHangBallLastLevelUnused, &Stats::countHangBallLastLevelUnused},
    {PrefKey::countTotalHangBallAllLevel, &Stats::countTotalHangBallAllLevel},
    {PrefKey::countTotalHangBallAllLevelUnused, &Stats::countTotalHangBallAllLevelUnused},
    {PrefKey::countShootBallLastLevel, &Stats::countShootBallLastLevel},
    {PrefKey::countShootBallLastLevelUnused, &Stats::countShootBallLastLevelUnused},
    {PrefKey::countTotalShootBallAllLevel, &Stats::countTotalShootBallAllLevel},
    {PrefKey::countTotalShootBallAllLevelUnused, &Stats::countTotalShootBallAllLevelUnused},
    {PrefKey::countTotalCurrent10LevelsWin, &Stats::countTotalCurrent10LevelsWin},
    {PrefKey::countTotalCurrent10LevelsFail, &Stats::countTotalCurrent10LevelsFail},
}};

// Counters from a hand-edited store may sit at the limit; they stop there.
void Raise(int& counter, int by) { counter = SaturatingAdd(counter, by); }

// Marks a block with no stored rate. Being below 0, it cannot be taken for a real rate and leaves
// the correction at 1.
constexpr float kNoBlockRate = -2.0f;

// Shares of what was left, with the value a player who has not played yet gets.
float Share(int part, int whole, float none) {
  return whole == 0 ? none : static_cast<float>(part) / static_cast<float>(whole);
}
}  // namespace

AILevelManager::Statistics AILevelManager::s_statistics;

void AILevelManager::StartUp(eng::Prefs& prefs, int level) {
  Global::isUsingAIBalance = prefs.GetInt(PrefKey::UseBalancing, 0) == 1;
  if (!Global::isUsingAIBalance) return;
  GetParamLevelInit(prefs, level);
  eng::Log::Info("balancing is on: " + std::to_string(s_statistics.countTotalPlay) + " levels recorded");
}

void AILevelManager::GetParamLevelInit(const eng::Prefs& prefs, int level) {
  for (const auto& [key, field] : kCounters) s_statistics.*field = prefs.GetInt(key, 0);
  // A block's rate is stored when its last level closes it, so level 25 reads block 2, closed at
  // level 20.
  s_statistics.countTotalLast10LevelsWinRate =
      prefs.GetFloat(PrefKey::Last10LevelsWinRate(level / 10), kNoBlockRate);
}

void AILevelManager::SetParamLevelFinished(eng::Prefs& prefs, int level, bool isWin, bool isLastLevel,
                                           int totalHangBallInLevel, int totalHangBallInLevelUnused,
                                           int totalShootBallInLevel, int totalShootBallInLevelUnused) {
  Statistics& s = s_statistics;
  if (isWin) {
    s.isLastLevelWin = 1;
    Raise(s.countTotalCurrent10LevelsWin, 1);
    Raise(s.countLastLevelWinFail, 1);
    Raise(s.countTotalWin, 1);
    Raise(isLastLevel ? s.countLastLevelPlayingWin : s.countLevelPlayingWin, 1);
  } else {
    s.isLastLevelWin = 0;
    // A loss ends a winning run before it counts down.
    if (s.countLastLevelWinFail > 0) s.countLastLevelWinFail = 0;
    Raise(s.countTotalCurrent10LevelsFail, 1);
    // After five wins the streak goes from 5 to 0 to -1, and a second loss makes it -2. A win adds
    // 1 from wherever the streak stands.
    Raise(s.countLastLevelWinFail, -1);
    Raise(s.countTotalFail, 1);
    Raise(isLastLevel ? s.countLastLevelPlayingFail : s.countLevelPlayingFail, 1);
  }
  // Each block of ten is closed once, the first time its last level is finished.
  if (level % 10 == 0 && prefs.GetInt(PrefKey::IsFirstTimeLevel, 0) < level) {
    const float wins = static_cast<float>(s.countTotalCurrent10LevelsWin);
    // This result is already counted above, so a block's first one divides by 1, not 0. Seven wins
    // and three losses give 0.7.
    const float rate = wins / (wins + static_cast<float>(s.countTotalCurrent10LevelsFail));
    s.countTotalLast10LevelsWinRate = rate;
    prefs.SetFloat(PrefKey::Last10LevelsWinRate(level / 10), rate);
    prefs.SetInt(PrefKey::IsFirstTimeLevel, level);
    // The next block counts from 0; the loop at the end stores these zeros too.
    s.countTotalCurrent10LevelsWin = 0;
    s.countTotalCurrent10LevelsFail = 0;
  }
  Raise(s.countTotalPlay, 1);
  // The last-level fields are replaced by each result, while the totals add up.
  s.countHangBallLastLevel = totalHangBallInLevel;
  Raise(s.countTotalHangBallAllLevel, totalHangBallInLevel);
  s.countHangBallLastLevelUnused = totalHangBallInLevelUnused;
  Raise(s.countTotalHangBallAllLevelUnused, totalHangBallInLevelUnused);
  s.countShootBallLastLevel = totalShootBallInLevel;
  Raise(s.countTotalShootBallAllLevel, totalShootBallInLevel);
  s.countShootBallLastLevelUnused = totalShootBallInLevelUnused;
  Raise(s.countTotalShootBallAllLevelUnused, totalShootBallInLevelUnused);
  for (const auto& [key, field] : kCounters) prefs.SetInt(key, s.*field);
}

int AILevelManager::CheckBalancingLevel(const eng::Prefs& prefs, int level, int totalShootBallInLevel) {
  Statistics& s = s_statistics;
  const float levelF = static_cast<float>(level);
  // The win rate aimed at: just under 1 on the first levels, falling, held at 0.65 from level 78.
  float target = (3.0f * levelF + 200.0f) / (6.0f * levelF + 200.0f);
  if (static_cast<double>(target) < 0.65) target = 0.65f;
  // With nothing recorded, shots left is 1 and bubbles left is 0. As isLastLevelWin is then 0 too,
  // neither test below passes and the file's count comes back unchanged.
  const float shotsLeftAll = Share(s.countTotalShootBallAllLevelUnused, s.countTotalShootBallAllLevel, 1.0f);
  const float shotsLeftLast = Share(s.countShootBallLastLevelUnused, s.countShootBallLastLevel, 1.0f);
  const float bubblesLeftAll = Share(s.countTotalHangBallAllLevelUnused, s.countTotalHangBallAllLevel, 0.0f);
  const float bubblesLeftLast = Share(s.countHangBallLastLevelUnused, s.countHangBallLastLevel, 0.0f);
  const float blockRate = prefs.GetFloat(PrefKey::Last10LevelsWinRate(level / 10), kNoBlockRate);
  s.countTotalLast10LevelsWinRate = blockRate;
  // A block that went far from the target pulls the next levels towards it.
  float correction = 1.0f;
  // The band is 7% of the block's rate to either side. For a rate of 0.9 it runs from 0.837 to
  // 0.963, so a target of 0.65 gives a correction of about 0.72 and fewer shots. A rate of 0 is
  // skipped, which also keeps it out of the division.
  if (blockRate > 0.0f && (target < blockRate - 0.07f * blockRate || target > blockRate + 0.07f * blockRate))
    correction = target / blockRate;
  // The last level counts once against the whole history's `level` times.
  const float shotsLeft = (shotsLeftAll * levelF + shotsLeftLast) / (levelF + 1.0f);
  // At level 9, 0.2 over all levels and 0.7 on the last give (1.8 + 0.7) / 10 = 0.25.
  const float bubblesLeft = (bubblesLeftAll * levelF + bubblesLeftLast) / (levelF + 1.0f);
  // Bubbles left weigh more only after a run of losses: twice at -3, four times from -4 down.
  const float streak = s.countLastLevelWinFail <= -4 ? 4.0f : s.countLastLevelWinFail == -3 ? 2.0f : 1.0f;
  const bool wonEasily = static_cast<double>(shotsLeft) > 0.1 && s.isLastLevelWin == 1;
  const bool lostBadly = static_cast<double>(bubblesLeft) > 0.1 && s.isLastLevelWin == 0;
  if (!wonEasily && !lostBadly) return totalShootBallInLevel;
  // With 30 shots and a correction of 1, a win with 0.3 of the shots and no bubbles left gives 0.7
  // * 30, about 21. A loss at streak -3 with no shots and 0.2 of the bubbles left gives 1.4 * 30,
  // about 42.
  const float balanced =
      (((1.0f - shotsLeft) + bubblesLeft * streak) * static_cast<float>(totalShootBallInLevel)) * correction;
  // Out of range (or not a number) only when the store was edited by hand; keep it an int.
  const int shots = balanced > 0.0f ? static_cast<int>(std::min(balanced, 1.0e9f)) : 0;
  return std::max(shots, totalShootBallInLevel / 3);
}
