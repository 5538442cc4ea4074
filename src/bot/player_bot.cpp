#include "bot/player_bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/random.hpp"
#include "rules/board_layout.hpp"
#include "rules/level_rules.hpp"

namespace {

constexpr float kCarefulStep = 0.5f;
constexpr float kAimLimit = BoardLayout::kRotationLimit;
// The choices a careful turn plays out on the rules.
constexpr std::size_t kCarefulReplays = 8;

// One aim worth weighing: the middle of a run of aims that land in the same cell, so a small
// error still lands there.
struct Aim {
  float angle = 0.0f;
  Cell cell{};
  float width = 0.0f;  // degrees of aim that land there
};

std::vector<Aim> AimsByCell(const LevelRules& game, float step) {
  std::vector<Aim> aims;
  std::optional<Cell> runCell;
  float runStart = 0.0f;
  float last = 0.0f;
  auto close = [&] {
    if (runCell)
      aims.push_back({std::round((runStart + last) / 2.0f / kCarefulStep) * kCarefulStep, *runCell});
  };
  const int steps = static_cast<int>(std::floor(2.0f * kAimLimit / step));
  for (int i = 0; i <= steps; ++i) {
    const float angle = -kAimLimit + static_cast<float>(i) * step;
    const std::optional<Cell> cell = game.Aim(angle);
    const bool same = cell && runCell && cell->row == runCell->row && cell->column == runCell->column;
    if (!same) {
      close();
      runCell = cell;
      runStart = angle;
    }
    last = angle;
  }
  close();
  return aims;
}

// Bubbles of `color` touching `cell`: two or more and a landed ball pops.
int Matches(const LevelRules& game, Cell cell, BubbleColor color) {
  int matches = 0;
  for (const BoardBubble* bubble : game.Matrix().GetNeighborsSelective(cell))
    if (bubble && bubble->GetColor() == color) ++matches;
  return matches;
}

struct Choice {
  bool swap = false;
  Aim aim;
};

// The balls a turn can load: the loaded one, and the carried one when a swap changes anything.
std::vector<std::pair<bool, LevelRules::Ball>> Loadable(const LevelRules& game, bool thinkOfSwap) {
  std::vector<std::pair<bool, LevelRules::Ball>> balls;
  const auto loaded = game.Loaded();
  if (!loaded) return balls;
  balls.push_back({false, *loaded});
  const auto carried = game.Carried();
  if (thinkOfSwap && carried && (carried->type != loaded->type || carried->color != loaded->color))
    balls.push_back({true, *carried});
  return balls;
}

BotGame Finish(const XMLLevel& level, LevelRules& game, int used, std::vector<std::string> shots) {
  game.FinishLevel();
  BotGame out;
  out.state = game.State();
  out.shotsUsed = used;
  out.shotsToSpare = game.State() == GameState::Win ? std::max(0, level.TotalBalls - used) : 0;
  out.score = game.Score();
  out.stars = game.Stars();
  out.shots = std::move(shots);
  return out;
}

// A normal draw (Box-Muller) from the person's own stream, which is apart from the rules' stream.
double Normal(eng::Random& random) {
  const double u = std::max(static_cast<double>(random.Value()), 1e-9);
  return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * static_cast<double>(random.Value()));
}

}  // namespace

std::string ShotText(float angle) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(angle) + 0.0);
  return text;
}

BotGame PlayCareful(const XMLLevel& level, int levelNumber, std::uint64_t seed) {
  std::vector<std::string> history;
  // A game of the rules cannot be copied, so each trial replays the game from its start to where
  // it is wanted.
  auto replay = [&](std::optional<Choice> then) {
    auto game = std::make_unique<LevelRules>(level, levelNumber, seed, false);
    for (const std::string& shot : history)
      shot == "s" ? game->Swap() : static_cast<void>(game->Fire(std::stof(shot)));
    if (then) {
      if (then->swap) game->Swap();
      game->Fire(then->aim.angle);
    }
    return game;
  };
  // What the careful player counts on is what the rules do: pops, drops and the cannon's next
  // colours included.
  auto value = [&](const Choice& choice) {
    const std::unique_ptr<LevelRules> trial = replay(choice);
    if (trial->State() == GameState::Win) return 1.0e9 + trial->ShotsLeft();
    if (trial->State() == GameState::Lose) return -1.0e9;
    return -100.0 * static_cast<double>(trial->Bubbles().size()) - choice.aim.cell.row;
  };
  int used = 0;
  for (;;) {
    const std::unique_ptr<LevelRules> game = replay(std::nullopt);
    if (game->State() != GameState::Playing || !game->Loaded())
      return Finish(level, *game, used, std::move(history));
    const std::vector<Aim> aims = AimsByCell(*game, kCarefulStep);
    if (aims.empty()) return Finish(level, *game, used, std::move(history));
    // Only aims that can pop are worth a replay; of the rest, the one that hangs highest.
    // A replay costs a game's worth of shots, so only the likeliest few are played out: most
    // bubbles of the ball's colour touched first, a cell reached by several aims once.
    std::vector<std::pair<int, Choice>> popping;
    std::optional<Choice> fallback;
    for (const auto& [swap, ball] : Loadable(*game, true)) {
      for (const Aim& aim : aims) {
        const int matches = Matches(*game, aim.cell, ball.color);
        const bool seen = std::any_of(popping.begin(), popping.end(), [&](const auto& other) {
          return other.second.swap == swap && other.second.aim.cell.row == aim.cell.row &&
                 other.second.aim.cell.column == aim.cell.column;
        });
        if (matches > 0 && !seen)
          popping.push_back({matches, {swap, aim}});
        else if (matches == 0 && (!fallback || aim.cell.row < fallback->aim.cell.row))
          fallback = Choice{swap, aim};
      }
    }
    std::stable_sort(popping.begin(), popping.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (popping.size() > kCarefulReplays) popping.resize(kCarefulReplays);
    std::optional<Choice> best;
    double bestValue = 0.0;
    for (const auto& [matches, choice] : popping) {
      const double v = value(choice);
      if (!best || v > bestValue) {
        best = choice;
        bestValue = v;
      }
    }
    const Choice choice = best ? *best : *fallback;
    if (choice.swap) history.push_back("s");
    history.push_back(ShotText(choice.aim.angle));
    ++used;
  }
}

BotGame PlayNoisy(const XMLLevel& level, int levelNumber, std::uint64_t seed, const NoisyPerson& person) {
  LevelRules game(level, levelNumber, seed, false);
  // Seeded apart from the rules' stream, which the same seed starts too.
  eng::Random random(seed ^ 0x6a09e667f3bcc909ull);
  std::vector<std::string> history;
  int used = 0;
  while (game.State() == GameState::Playing && game.Loaded()) {
    const std::vector<Aim> aims = AimsByCell(game, static_cast<float>(person.aimStepDegrees));
    if (aims.empty()) break;
    std::optional<Choice> choice;
    if (random.Value() < person.carelessChance) {
      choice = Choice{false, aims[static_cast<std::size_t>(random.Range(0, static_cast<int>(aims.size())))]};
    } else {
      // The greedy look of a person: the most bubbles of the ball's colour touched, then the
      // highest cell, then the one that is easiest to hit (the widest spread of aims lands there).
      int bestMatches = -1;
      auto better = [&](int matches, const Aim& aim) {
        if (matches != bestMatches) return matches > bestMatches;
        if (aim.cell.row != choice->aim.cell.row) return aim.cell.row < choice->aim.cell.row;
        return aim.width > choice->aim.width;
      };
      for (const auto& [swap, ball] : Loadable(game, random.Value() < person.swapChance)) {
        for (const Aim& aim : aims) {
          const int matches = Matches(game, aim.cell, ball.color);
          if (better(matches, aim)) {
            choice = Choice{swap, aim};
            bestMatches = matches;
          }
        }
      }
    }
    if (choice->swap) {
      game.Swap();
      history.push_back("s");
    }
    const float off = static_cast<float>(Normal(random) * person.aimErrorDegrees);
    const float angle = std::clamp(choice->aim.angle + off, -kAimLimit, kAimLimit);
    game.Fire(angle);
    history.push_back(ShotText(angle));
    ++used;
  }
  return Finish(level, game, used, std::move(history));
}
