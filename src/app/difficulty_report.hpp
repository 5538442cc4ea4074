#pragma once
// The difficulty report: for each level, how often the noisy player wins, with how many shots to
// spare and how many stars, beside the careful player's result; as CSV, Markdown and a plot.
#include <string>
#include <vector>

// Noisy games per level in a report.
constexpr int kReportPlays = 200;

struct LevelDifficulty {
  int level = 0;
  int shots = 0;  // the level's shots
  int plays = 0;
  int wins = 0;
  long long toSpare = 0;  // summed over the wins
  long long stars = 0;    // summed over the wins
  bool carefulWins = false;
  int carefulToSpare = 0;

  double WinRate() const { return plays ? static_cast<double>(wins) / plays : 0.0; }
  double MeanToSpare() const { return wins ? static_cast<double>(toSpare) / wins : 0.0; }
  double MeanStars() const { return wins ? static_cast<double>(stars) / wins : 0.0; }
};

std::string DifficultyCsv(const std::vector<LevelDifficulty>& rows);
std::string DifficultyMarkdown(const std::vector<LevelDifficulty>& rows);
// The win rate per level as a curve, with the mean stars of a win as bars; false when the PNG
// cannot be written.
bool SaveDifficultyPlot(const std::vector<LevelDifficulty>& rows, const std::string& path);
