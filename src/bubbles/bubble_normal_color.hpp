#pragma once
// The ordinary coloured bubble: the ball the cannon shoots most of the time and most of a board.
// From the moment a flying colour ball touches something it chooses its cell, snaps there, lets
// special neighbours react, and 0.05 s later pops its colour cluster of three or more or joins
// the board. Ice colour, magic brick and warp bubbles build on it.
#include <optional>
#include <vector>

#include "bubbles/base_bubble.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"

class BubbleNormalColor : public BaseBubble {
 public:
  static constexpr float kSettleSeconds = 0.05f;
  static constexpr float kHitTargetCheckSeconds = 1.6f;
  static constexpr float kMagicHangSeconds = 0.5f;
  static constexpr int kMinClusterToPop = 3;

  // The tint of the pop effects for a colour.
  static eng::Color TintFor(BubbleColor color);

  std::vector<BaseBubble*> neighbors;  // around the cell chosen for the shot
  eng::Color color = eng::Color::White();
  BaseBubble* hitTarget = nullptr;

  void SetUpData(const BaseBubbleData& record, bool willReplaceExplosion) override;
  void SetColor(BubbleColor c) override;
  void OnExplodeEffect() override;
  void OnTargetCollision(BaseBubble* target) override;

  // The cluster of two or fewer when the ball came to rest: hang, unless a special neighbour
  // takes charge of the ball or the level is over.
  void TurnToHanging();
  // A magic brick the ball touched asks for the cluster test again.
  void checkWithBubbleMagic(BaseBubble* target);

 private:
  eng::Routine CoSettle(std::vector<BaseBubble*> cluster);
  eng::Routine coCheckHitTargetIsNull();
  eng::Routine coHanging();
  void Pop(const std::vector<BaseBubble*>& cluster);
  // The ball is done for: it pops where it is and the cannon moves on.
  void PopAlone();
  // A free cell for the ball: `cell` when it is free, else its nearest free neighbour; nothing
  // when it is walled in.
  std::optional<Cell> FreeCellNear(Cell cell) const;
  bool IsHitTargetGone() const;

  Cell m_hitTargetCell{};
};
