#pragma once
// A bubble of a level played on the rules alone: its cell, kind and colour, whether it hangs on
// the board, and the behaviour of its kind. Only the rules' own files see it.
#include <memory>

#include "board/board_bubble.hpp"
#include "board/bubble_matrix_controller_helper.hpp"
#include "rules/bubble_kinds.hpp"
#include "rules/kinds/kind_behaviour.hpp"
#include "rules/level_rules.hpp"

class LevelRules::Bubble : public BoardBubble {
 public:
  Bubble(const LevelRules& rules, BubbleType type, BubbleColor color) : m_rules(rules) {
    SetType(type);
    SetColor(color);
    if (const KindFactory make = KindOf(type).make) behaviour = make();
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
  // The kind's own doings; null for a kind with none (the colour bubble).
  std::unique_ptr<KindBehaviour> behaviour;

 private:
  const LevelRules& m_rules;
};
