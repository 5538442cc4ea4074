#include "bot/level_tuner.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bot/player_bot.hpp"

namespace {

// The bots play a level file as the first level, as the simulator does, so their games replay.
constexpr int kFileLevelNumber = 1;
// Enough shots that the noisy player clears any board before they run out.
constexpr int kShotsPerBubble = 4;
constexpr int kMinOpenShots = 400;
// Seeds the careful player gets at the tuned shots before more shots are given.
constexpr int kCarefulSeeds = 3;

int RoundToHundreds(int score) { return std::max(100, (score + 50) / 100 * 100); }

int Percentile(const std::vector<int>& sorted, double share) {
  const auto at = static_cast<std::size_t>(std::floor(share * static_cast<double>(sorted.size() - 1)));
  return sorted[at];
}

std::optional<int> CarefulToSpare(const XMLLevel& level) {
  for (std::uint64_t seed = 1; seed <= kCarefulSeeds; ++seed) {
    const BotGame game = PlayCareful(level, kFileLevelNumber, seed);
    if (game.state == GameState::Win) return game.shotsToSpare;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TunedLevel> TuneLevel(const XMLLevel& board, const TuningPlan& plan) {
  XMLLevel open = board;
  open.TotalBalls = std::max(kMinOpenShots, kShotsPerBubble * static_cast<int>(board.Tiles.size()));
  // The thresholds do not change how a game goes; any three let the rules start.
  if (!open.RatingScores || open.RatingScores->size() < 3 || (*open.RatingScores)[2] <= 0)
    open.RatingScores = std::vector<int>{1, 2, 3};
  std::vector<int> used;
  for (int k = 0; k < plan.plays; ++k) {
    const BotGame game = PlayNoisy(open, kFileLevelNumber, plan.firstSeed + static_cast<std::uint64_t>(k));
    if (game.state == GameState::Win) used.push_back(game.shotsUsed);
  }
  if (used.empty()) return std::nullopt;
  std::sort(used.begin(), used.end());
  const int wanted =
      std::clamp(static_cast<int>(std::ceil(plan.winRate * plan.plays)), 1, static_cast<int>(used.size()));

  TunedLevel tuned;
  tuned.level = board;
  tuned.level.RatingScores = open.RatingScores;
  // More shots than the noisy share asks for only when the careful player needs them.
  std::optional<int> careful;
  for (std::size_t at = static_cast<std::size_t>(wanted - 1); at < used.size() && !careful;
       at = std::min(used.size(), at + std::max<std::size_t>(1, used.size() / 20))) {
    tuned.level.TotalBalls = used[at];
    careful = CarefulToSpare(tuned.level);
  }
  if (!careful) return std::nullopt;
  tuned.carefulToSpare = *careful;

  std::vector<int> scores;
  for (int k = 0; k < plan.plays; ++k) {
    const BotGame game =
        PlayNoisy(tuned.level, kFileLevelNumber, plan.firstSeed + static_cast<std::uint64_t>(k));
    if (game.state == GameState::Win) scores.push_back(game.score);
  }
  tuned.measuredWinRate = static_cast<double>(scores.size()) / plan.plays;
  if (scores.empty()) return std::nullopt;
  std::sort(scores.begin(), scores.end());
  // One star for a modest win, two for a typical one, three for a win among the best fifth.
  std::vector<int> thresholds{RoundToHundreds(Percentile(scores, 0.2)),
                              RoundToHundreds(Percentile(scores, 0.5)),
                              RoundToHundreds(Percentile(scores, 0.8))};
  for (std::size_t i = 1; i < thresholds.size(); ++i)
    thresholds[i] = std::max(thresholds[i], thresholds[i - 1] + 100);
  tuned.level.RatingScores = thresholds;
  return tuned;
}
