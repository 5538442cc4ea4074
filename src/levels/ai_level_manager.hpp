#pragma once
// Difficulty balancing: play statistics kept in the preference store, updated when a level ends,
// and turned into a level's shot count when it starts. Off unless the player's store holds
// "isUsingAIBalance" = 1 (read at start-up by StartUp). The statistics are run-wide, like the
// switch in Global that the game controller asks.
namespace eng {
class Prefs;
}

// Every counter is stored under its own name (0 when absent); the win rate of the current block
// of ten levels is stored per block instead.
struct BalancingStatistics {
  int countTotalPlay = 0;
  int countTotalWin = 0;
  int countTotalFail = 0;
  int countLevelPlayingWin = 0;
  int countLevelPlayingFail = 0;
  int countLastLevelPlayingWin = 0;
  int countLastLevelPlayingFail = 0;
  int countLastLevelWinFail = 0;  // signed streak: wins up, losses down (a loss first ends a win run)
  int isLastLevelWin = 0;
  int countShootBallLastLevel = 0;
  int countShootBallLastLevelUnused = 0;
  int countTotalShootBallAllLevel = 0;
  int countTotalShootBallAllLevelUnused = 0;
  int countHangBallLastLevel = 0;
  int countHangBallLastLevelUnused = 0;
  int countTotalHangBallAllLevel = 0;
  int countTotalHangBallAllLevelUnused = 0;
  int countTotalCurrent10LevelsWin = 0;
  int countTotalCurrent10LevelsFail = 0;
  float countTotalLast10LevelsWinRate = 1.0f;
  bool operator==(const BalancingStatistics&) const = default;
};

class AILevelManager {
 public:
  using Statistics = BalancingStatistics;

  // The run's statistics (what GetParamLevelInit loaded and the finished levels changed).
  static Statistics& Current() { return s_statistics; }

  // Reads the switch from the store into Global::isUsingAIBalance and, when it is on, loads the
  // statistics for `level`. Called once at start-up.
  static void StartUp(eng::Prefs& prefs, int level);
  // Loads every counter, and the block win rate of `level` / 10.
  static void GetParamLevelInit(const eng::Prefs& prefs, int level);
  // Records a finished level and stores the counters (the caller saves the store). `level` is the
  // player's highest unlocked level before this result.
  static void SetParamLevelFinished(eng::Prefs& prefs, int level, bool isWin, bool isLastLevel,
                                    int totalHangBallInLevel, int totalHangBallInLevelUnused,
                                    int totalShootBallInLevel, int totalShootBallInLevelUnused);
  // The balanced shot count for `level` whose file gives `totalShootBallInLevel` shots; never below
  // a third of them. Reads the block win rate of `level` / 10 from the store.
  static int CheckBalancingLevel(const eng::Prefs& prefs, int level, int totalShootBallInLevel);

 private:
  static Statistics s_statistics;
};
