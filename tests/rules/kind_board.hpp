#pragma once
// Small boards for the tests of the bubble kinds on the rules alone: a board drawn as rows of
// letters, an aim that lands a ball in a chosen cell, and a level played with every event kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/xml_level.hpp"
#include "rules/event_stream.hpp"
#include "rules/level_rules.hpp"

// One letter a cell: R B G Y colours, T target, F fire, L lightning, b bomb, 3 triple bomb,
// P plus-three, W rainbow flower, X warp, K brick, I ice, N iron, M magic brick, O fragile,
// r g colour ice (red, green), . empty. Odd rows hold one cell fewer. Tiles are laid out row by
// row, left to right.
inline XMLLevel Board(const std::vector<std::string>& rows, int shots = 20) {
  XMLLevel level;
  level.Rows = static_cast<int>(rows.size());
  level.Columns = 11;
  level.TotalBalls = shots;
  level.RatingScores = std::vector<int>{1000, 2000, 3000};
  for (int r = 0; r < level.Rows; ++r) {
    for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
      const auto tile = [&](BubbleType type, BubbleColor color) {
        level.Tiles.push_back({static_cast<int>(type), static_cast<int>(color), r, c});
      };
      switch (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) {
        case 'R':
          tile(BubbleType::Color, BubbleColor::Red);
          break;
        case 'B':
          tile(BubbleType::Color, BubbleColor::Blue);
          break;
        case 'Y':
          tile(BubbleType::Color, BubbleColor::Yellow);
          break;
        case 'G':
          tile(BubbleType::Color, BubbleColor::Green);
          break;
        case 'T':
          tile(BubbleType::Target, BubbleColor::None);
          break;
        case 'F':
          tile(BubbleType::Fire, BubbleColor::None);
          break;
        case 'L':
          tile(BubbleType::Lightning, BubbleColor::None);
          break;
        case 'b':
          tile(BubbleType::BombH, BubbleColor::None);
          break;
        case '3':
          tile(BubbleType::BombH3, BubbleColor::None);
          break;
        case 'P':
          tile(BubbleType::Plus3, BubbleColor::None);
          break;
        case 'W':
          tile(BubbleType::RainbowFlower, BubbleColor::None);
          break;
        case 'X':
          tile(BubbleType::Warp, BubbleColor::None);
          break;
        case 'K':
          tile(BubbleType::Brick, BubbleColor::None);
          break;
        case 'I':
          tile(BubbleType::Ice, BubbleColor::None);
          break;
        case 'N':
          tile(BubbleType::Iron, BubbleColor::None);
          break;
        case 'M':
          tile(BubbleType::MagicBrick, BubbleColor::None);
          break;
        case 'O':
          tile(BubbleType::Bubble, BubbleColor::None);
          break;
        case 'r':
          tile(BubbleType::ColorIce, BubbleColor::Red);
          break;
        case 'g':
          tile(BubbleType::ColorIce, BubbleColor::Green);
          break;
        default:
          break;
      }
    }
  }
  return level;
}

// An aim that lands the ball in `cell`.
inline std::optional<float> AimAt(const LevelRules& rules, Cell cell) {
  for (float angle = 0.0f; angle <= 74.0f; angle += 0.1f) {
    for (float signed_angle : {angle, -angle}) {
      const std::optional<Cell> lands = rules.Aim(signed_angle);
      if (lands && *lands == cell) return signed_angle;
    }
  }
  return std::nullopt;
}

// An aim that lands a ball beside the first bubble (by row, then column) it can reach.
inline std::optional<float> AimBeside(const LevelRules& rules) {
  for (const LevelRules::Placed& p : rules.Bubbles()) {
    for (const Cell beside : {Cell{p.cell.row + 1, p.cell.column}, Cell{p.cell.row + 1, p.cell.column - 1},
                              Cell{p.cell.row, p.cell.column + 1}, Cell{p.cell.row, p.cell.column - 1}}) {
      if (const std::optional<float> aim = AimAt(rules, beside)) return aim;
    }
  }
  return std::nullopt;
}

// Plays a level and keeps every event it published.
struct Played {
  explicit Played(const XMLLevel& level, std::uint64_t seed = 5)
      : subscription(stream.Subscribe([this](const GameEvent& e) { seen.push_back(e); })),
        rules(level, 1, seed, false, &stream) {
    stream.Dispatch();  // what the board's set-up published
    seen.clear();
  }
  LevelRules::ShotReport FireAt(Cell cell) {
    const std::optional<float> angle = AimAt(rules, cell);
    EXPECT_TRUE(angle.has_value()) << "no aim lands in " << cell.row << "," << cell.column;
    seen.clear();
    const LevelRules::ShotReport report = rules.Fire(angle.value_or(0.0f));
    stream.Dispatch();
    return report;
  }
  template <class E>
  std::vector<E> All() const {
    std::vector<E> out;
    for (const GameEvent& e : seen)
      if (const E* found = std::get_if<E>(&e)) out.push_back(*found);
    return out;
  }
  bool Has(Cell cell) const {
    for (const LevelRules::Placed& p : rules.Bubbles())
      if (p.cell == cell) return true;
    return false;
  }
  std::optional<LevelRules::Placed> At(Cell cell) const {
    for (const LevelRules::Placed& p : rules.Bubbles())
      if (p.cell == cell) return p;
    return std::nullopt;
  }
  EventStream stream;
  std::vector<GameEvent> seen;
  EventStream::Subscription subscription;
  LevelRules rules;
};
