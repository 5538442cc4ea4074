#pragma once
// Every key the game keeps in the preference store, in one place: no other file spells a key.
// Per-level keys append the level (or block) number in decimal, without leading zeros.
// Header-only on purpose: the sound controller and the balancing code read their keys from here
// without linking the player library.
#include <array>
#include <string>
#include <string_view>

namespace PrefKey {

// 1 until the first start-up has been processed, then 0.
inline constexpr std::string_view FirstTimePlay = "firsttimeplay";
// Highest unlocked level number.
inline constexpr std::string_view CurrentLevel = "currentlevel";
// Best score of level N (default 0) and best star count of level N (default -1: no result yet).
inline constexpr std::string_view ScoreLevelPrefix = "scorelevel";
inline constexpr std::string_view RateLevelPrefix = "ratelevel";
inline std::string ScoreLevel(int level) { return std::string(ScoreLevelPrefix) + std::to_string(level); }
inline std::string RateLevel(int level) { return std::string(RateLevelPrefix) + std::to_string(level); }

// Switches: 1 on, any other value off.
inline constexpr std::string_view SoundOn = "SoundOn";
inline constexpr std::string_view MusicOn = "MusicOn";

// Start-ups counted; the rating prompt's state; presses on rewarded-advert buttons.
inline constexpr std::string_view CountOpenGames = "count_open_games";
inline constexpr std::string_view IsDoneRating = "IsDoneRating";
inline constexpr std::string_view CountClick = "countClick";
// Last scene opened: integer 1 by the map, float 2.0 by the game scene.
inline constexpr std::string_view CurrentScene = "CurrentScene";

// 1 once the tutorial of level N has been shown to the end.
inline std::string TutorialSeen(int level) { return "tutorialseen" + std::to_string(level); }

// Difficulty balancing is on when this holds 1 (the player sets it in prefs.xml; off when absent).
inline constexpr std::string_view UseBalancing = "isUsingAIBalance";
// Difficulty balancing: the last multiple-of-ten level whose block was closed, and the win rate
// of block K (K = level / 10).
inline constexpr std::string_view IsFirstTimeLevel = "isFirstTimeLevel";
inline std::string Last10LevelsWinRate(int block) {
  return "countTotalLast10LevelsWinRate" + std::to_string(block);
}

// Difficulty-balancing counters, one key per counter of the same name.
inline constexpr std::string_view countTotalPlay = "countTotalPlay";
inline constexpr std::string_view countTotalWin = "countTotalWin";
inline constexpr std::string_view countTotalFail = "countTotalFail";
inline constexpr std::string_view countLevelPlayingWin = "countLevelPlayingWin";
inline constexpr std::string_view countLevelPlayingFail = "countLevelPlayingFail";
inline constexpr std::string_view countLastLevelPlayingWin = "countLastLevelPlayingWin";
inline constexpr std::string_view countLastLevelPlayingFail = "countLastLevelPlayingFail";
inline constexpr std::string_view isLastLevelWin = "isLastLevelWin";
inline constexpr std::string_view countLastLevelWinFail = "countLastLevelWinFail";
inline constexpr std::string_view countHangBallLastLevel = "countHangBallLastLevel";
inline constexpr std::string_view countHangBallLastLevelUnused = "countHangBallLastLevelUnused";
inline constexpr std::string_view countTotalHangBallAllLevel = "countTotalHangBallAllLevel";
inline constexpr std::string_view countTotalHangBallAllLevelUnused = "countTotalHangBallAllLevelUnused";
inline constexpr std::string_view countShootBallLastLevel = "countShootBallLastLevel";
inline constexpr std::string_view countShootBallLastLevelUnused = "countShootBallLastLevelUnused";
inline constexpr std::string_view countTotalShootBallAllLevel = "countTotalShootBallAllLevel";
inline constexpr std::string_view countTotalShootBallAllLevelUnused = "countTotalShootBallAllLevelUnused";
inline constexpr std::string_view countTotalCurrent10LevelsWin = "countTotalCurrent10LevelsWin";
inline constexpr std::string_view countTotalCurrent10LevelsFail = "countTotalCurrent10LevelsFail";

// The nineteen balancing counters in the order they are stored after a finished level.
inline constexpr std::array<std::string_view, 19> BalancingCounters = {
    countTotalPlay,
    countTotalWin,
    countTotalFail,
    countLevelPlayingWin,
    countLevelPlayingFail,
    countLastLevelPlayingWin,
    countLastLevelPlayingFail,
    isLastLevelWin,
    countLastLevelWinFail,
    countHangBallLastLevel,
    countHangBallLastLevelUnused,
    countTotalHangBallAllLevel,
    countTotalHangBallAllLevelUnused,
    countShootBallLastLevel,
    countShootBallLastLevelUnused,
    countTotalShootBallAllLevel,
    countTotalShootBallAllLevelUnused,
    countTotalCurrent10LevelsWin,
    countTotalCurrent10LevelsFail,
};

}  // namespace PrefKey
