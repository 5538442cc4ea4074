#pragma once
// The pooled objects of the game scene's board: one pool per BubbleType, named by the kind's own
// name ("Color", "Iron"), the falling copy "AvatarBall" and the pop effect "SparkExplosion2D".
// Every bubble object is built the same way (tag "Bubble", a circle collider, its picture on an
// "Avatar" child); AddBubbleBehaviour decides which behaviour each kind carries.
#include <string>

#include "board/bubble_types.hpp"

namespace eng {
class Node;
}
class BaseBubble;

struct BubblePoolSizes {
  int color = 300;   // colour bubbles: most of a board, and the cannon's balls
  int perKind = 8;   // every other kind
  int falling = 40;  // falling copies in the air at once
  int effects = 30;  // pop effects playing at once
};

// Physics layer of the falling copies: they meet the walls and the score bags, not the board.
inline constexpr int kLayerFalling = 11;

// Makes the pools on the current engine. `cellSize` sizes the pictures.
void CreateBubblePools(float cellSize, const BubblePoolSizes& sizes = {});

// The behaviour a kind's pooled object carries, added to `node`. Kinds without a behaviour of
// their own yet carry the base behaviour.
BaseBubble* AddBubbleBehaviour(BubbleType type, eng::Node& node);

// The picture a kind shows before any colour is given ("bubble/Iron", "ball/Bomb"); empty for the
// kinds whose picture comes from their colour.
std::string DefaultBubblePicture(BubbleType type);
