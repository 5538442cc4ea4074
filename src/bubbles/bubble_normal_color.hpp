#pragma once
// The ordinary coloured bubble: the ball the cannon shoots most of the time and most of a board.
// Its colour tints its picture's pop effects; where it lands and whether it pops or hangs is the
// rules' to say (the board shows it).
#include "bubbles/base_bubble.hpp"
#include "engine/core/math.hpp"

class BubbleNormalColor : public BaseBubble {
 public:
  // The tint of the pop effects for a colour.
  static eng::Color TintFor(BubbleColor color);

  eng::Color color = eng::Color::White();

  void SetUpData(const BaseBubbleData& record, bool willReplaceExplosion) override;
  void SetColor(BubbleColor c) override;
  void OnExplodeEffect() override;
};
