#pragma once
// Stand-ins for the board controller and the bubble entity, so the board model is tested (and
// measured) on its own, plus a builder that paints boards from rows of letters.
#include <deque>
#include <limits>
#include <string_view>

#include "board/board_bubble.hpp"
#include "board/bubble_matrix.hpp"
#include "board/bubble_matrix_controller_helper.hpp"
#include "board/bubble_matrix_host.hpp"
#include "board/rules_random.hpp"

class TestBubble : public BoardBubble {
 public:
  TestBubble(BubbleType type, BubbleColor color) {
    SetType(type);
    SetColor(color);
  }
  eng::Vec2 WorldPosition() const override { return m_world; }
  void SetWorldPosition(eng::Vec2 position) { m_world = position; }

 private:
  eng::Vec2 m_world;
};

class FakeHost : public BubbleMatrixHost {
 public:
  FakeHost() {
    geometry.Rows = 20;
    geometry.RowsOnScreen = 9;
    geometry.Columns = 11;
    geometry.CellSize = 60.0f;
    geometry.AnchorPoint = 500.0f;
  }
  const BubbleMatrixGeometry& Geometry() const override { return geometry; }
  float GetWorldTopBorderY() const override { return topY; }
  bool HasColorBubble() const override { return hasColorBubble; }
  void MoveUp() override { ++moveUpCalls; }
  int CurrentLevel() const override { return level; }
  eng::Random& RulesStream() override { return RulesRandom(); }

  BubbleMatrixGeometry geometry;
  float topY = std::numeric_limits<float>::max();
  bool hasColorBubble = true;
  int moveUpCalls = 0;
  int level = 1;
};

// A matrix with its host and the bubbles it points at. Bubbles sit in the world where the
// geometry puts their cell (board space and world space coincide here).
class TestBoard {
 public:
  explicit TestBoard(int columns = 11) : matrix(columns, host) {}

  TestBubble& Add(int row, int column, BubbleType type = BubbleType::Color,
                  BubbleColor color = BubbleColor::Red, bool affectRow = true) {
    TestBubble& bubble = bubbles.emplace_back(type, color);
    const BoardVec3 at = BubbleMatrixControllerHelper::PositionForCell({row, column}, host.geometry);
    bubble.SetWorldPosition({at.x, at.y});
    matrix.Insert(&bubble, row, column, affectRow, true);
    return bubble;
  }

  // One string per row from `firstRow` down; each non-space character is the next cell of the row:
  // '.' empty, R B Y G C O P a Color bubble of that colour, '*' Rainbow, '#' Iron, 'i' red ColorIce,
  // 'm' red MagicBrick, 'b' Bubble, 't' Target.
  void Paint(std::initializer_list<std::string_view> rows, int firstRow = 0) {
    int row = firstRow;
    for (std::string_view text : rows) {
      int column = 0;
      for (const char c : text) {
        if (c == ' ') continue;
        if (c != '.') {
          const auto [type, color] = Kind(c);
          Add(row, column, type, color);
        }
        ++column;
      }
      ++row;
    }
  }

  FakeHost host;
  BubbleMatrix matrix;
  std::deque<TestBubble> bubbles;  // stable addresses

 private:
  static std::pair<BubbleType, BubbleColor> Kind(char c) {
    switch (c) {
      case 'R':
        return {BubbleType::Color, BubbleColor::Red};
      case 'B':
        return {BubbleType::Color, BubbleColor::Blue};
      case 'Y':
        return {BubbleType::Color, BubbleColor::Yellow};
      case 'G':
        return {BubbleType::Color, BubbleColor::Green};
      case 'C':
        return {BubbleType::Color, BubbleColor::Cyan};
      case 'O':
        return {BubbleType::Color, BubbleColor::Orange};
      case 'P':
        return {BubbleType::Color, BubbleColor::Purple};
      case '*':
        return {BubbleType::Rainbow, BubbleColor::None};
      case '#':
        return {BubbleType::Iron, BubbleColor::None};
      case 'i':
        return {BubbleType::ColorIce, BubbleColor::Red};
      case 'm':
        return {BubbleType::MagicBrick, BubbleColor::Red};
      case 'b':
        return {BubbleType::Bubble, BubbleColor::None};
      case 't':
        return {BubbleType::Target, BubbleColor::None};
      default:
        return {BubbleType::Brick, BubbleColor::None};
    }
  }
};
