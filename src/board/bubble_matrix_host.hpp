#pragma once
// What the matrix asks of the board controller that owns it. The controller implements this;
// tests give the matrix a small stand-in, so the board model is checked on its own.
#include "board/bubble_matrix_geometry.hpp"

namespace eng {
class Random;
}

class BubbleMatrixHost {
 public:
  virtual ~BubbleMatrixHost() = default;
  // The current level's grid measurements.
  virtual const BubbleMatrixGeometry& Geometry() const = 0;
  // World y of the top border: bubbles above it are out of view.
  virtual float GetWorldTopBorderY() const = 0;
  // Whether the board still holds a Color, ColorIce or MagicBrick bubble.
  virtual bool HasColorBubble() const = 0;
  // Scrolls the view up after a shot hung below the window (no completion action).
  virtual void MoveUp() = 0;
  // The level number being played.
  virtual int CurrentLevel() const = 0;
  // The rules' random stream the matrix draws its colour fall-backs from.
  virtual eng::Random& RulesStream() = 0;
};
