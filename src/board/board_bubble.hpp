#pragma once
// What the board model knows of a bubble: its cell, kind, colour and anchor flag. The scene bubble
// entity derives from it; the matrix holds pointers to bubbles and never owns them.
#include <string>

#include "board/bubble_types.hpp"
#include "board/cell.hpp"
#include "engine/core/math.hpp"

class BoardBubble {
 public:
  BoardBubble() = default;
  BoardBubble(const BoardBubble&) = delete;
  BoardBubble& operator=(const BoardBubble&) = delete;
  virtual ~BoardBubble() = default;

  Cell GetMatrixPos() const { return m_matrixPosition; }
  BubbleType GetDataType() const { return m_type; }
  BubbleColor GetColor() const { return m_color; }

  // Overriders call these first, then update what they show.
  virtual void SetUpPos(Cell location);
  virtual void SetType(BubbleType type) { m_type = type; }
  virtual void SetColor(BubbleColor color) { m_color = color; }

  bool IsAnchor() const { return m_isAnchor; }
  void SetIsAnchor(bool anchor) { m_isAnchor = anchor; }

  // "row-column" of the cell, built on first use and kept until the cell changes.
  const std::string& LocationKey() const;
  void ClearLocationKey() { m_locationKey.clear(); }

  // Bubbles are equal when both sit on the same cell; lists of bubbles compare this way.
  bool Equals(const BoardBubble* other) const {
    return other != nullptr && other->m_matrixPosition == m_matrixPosition;
  }

  // Where the bubble is in the world (2D); the board compares it with the top border.
  virtual eng::Vec2 WorldPosition() const = 0;

 private:
  Cell m_matrixPosition{};
  BubbleType m_type = BubbleType::Target;
  BubbleColor m_color = BubbleColor::None;
  bool m_isAnchor = false;
  mutable std::string m_locationKey;
};
