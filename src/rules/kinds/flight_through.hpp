#pragma once
// The bubbles a flying ball passes through on its way (the kinds that let a ball through, which
// the shot's path does not stop at), in the order it meets them, with how far along the path it
// first touches each.
#include <vector>

#include "board/bubble_matrix.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "rules/shot_path.hpp"

struct FlownThrough {
  BoardBubble* bubble = nullptr;
  float distance = 0.0f;  // along the path, from its start
};

std::vector<FlownThrough> BubblesFlownThrough(const ShotPath& path, const BubbleMatrix& matrix,
                                              const BubbleMatrixGeometry& geometry, float ballRadius,
                                              float bubbleRadius);
