#pragma once
// A bubble of a level played on the rules alone: its cell, kind and colour, and whether it hangs
// on the board. Only the rules' own files see it.
#include "board/board_bubble.hpp"
#include "board/bubble_matrix_controller_helper.hpp"
#include "rules/level_rules.hpp"

class LevelRules::Bubble : public BoardBubble {
 public:
  Bubble(const LevelRules& rules, BubbleType type, BubbleColor color) : m_rules(rules) {
    SetType(type);
    SetColor(color);
  }
  eng::Vec2 WorldPosition() const override {
    const BoardVec3 p = BubbleMatrixControllerHelper::PositionForCell(GetMatrixPos(), m_rules.m_geometry);
    return {p.x, p.y + m_rules.m_spawnY};
  }
  BoardPoint At() const {
    const BoardVec3 p = BubbleMatrixControllerHelper::PositionForCell(GetMatrixPos(), m_rules.m_geometry);
    return {p.x, p.y};
  }
  bool hanging = false;
  bool spent = false;  // an active bubble that went off and waits for its effect to end

 private:
  const LevelRules& m_rules;
};
