#pragma once
// Where the level map's pieces put their nodes: four pieces, stacked from the bottom and repeated
// upward without end, each 720 units wide. The road winds through every node in two full swings
// per piece and meets the piece's top and bottom edges at the centre, heading the same way, so
// the pieces join in any order. The art paints the road from the same numbers.
#include "engine/core/math.hpp"

namespace art {

inline constexpr int kMapPieces = 4;
inline constexpr int kMapPieceHeights[kMapPieces] = {1644, 1972, 1972, 1972};
inline constexpr int kMapPieceNodes[kMapPieces] = {13, 13, 12, 12};
inline constexpr float kMapWidth = 720.0f;
// How far the road swings to either side of the centre.
inline constexpr float kMapRoadSwing = 210.0f;
// Level 1 stands this far up the road from the first node's place in the bottom piece (where the
// same node shows level 51, 101, ... when the piece comes round again); both lie on the road.
inline constexpr eng::Vec2 kMapLevel1Shift{40.0f, 86.0f};

// The road's point at height fraction t (0 bottom, 1 top) of piece j, in units from the piece's
// bottom centre.
eng::Vec2 MapRoadPoint(int piece, float t);
// Node i (0-based, bottom first) of piece j, from the piece's bottom centre.
eng::Vec2 MapNodePosition(int piece, int node);

}  // namespace art
