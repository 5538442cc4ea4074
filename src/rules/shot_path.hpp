#pragma once
// The one answer to "where does a ball shot from here at this angle go": its whole path, with
// every reflection off the side walls, up to the bubble or the top border it stops at, and the
// cell it then takes. The guide line draws the first part of it, the flying ball follows it, and
// a player bot may ask it about any aim. Everything is in the board container's space.
#include <optional>
#include <vector>

#include "board/bubble_matrix.hpp"
#include "board/bubble_matrix_geometry.hpp"
#include "board/cell.hpp"
#include "rules/game_event.hpp"

// Where a ball can go: the inner faces of the side walls and the lower face of the top border.
struct ShotBounds {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
};

struct ShotSetup {
  BoardPoint start;      // the ball's centre
  BoardPoint direction;  // a unit vector
  ShotBounds bounds;
  float ballRadius = 18.0f;
  float bubbleRadius = 30.0f;  // of a hanging bubble, as the ball meets it
  // The path ends after this distance even when it has not stopped (one step of a flight).
  float maxLength = 1.0e9f;
};

enum class ShotStop { None, Bubble, Top };

struct ShotPath {
  // The start, every wall reflection, the end.
  std::vector<BoardPoint> points;
  BoardPoint direction;  // the direction of travel at the end
  ShotStop stop = ShotStop::None;
  Cell hit{};  // the bubble the ball touched, when it stopped at one
  float length = 0.0f;
  int Bounces() const { return points.size() < 2 ? 0 : static_cast<int>(points.size()) - 2; }
  BoardPoint End() const { return points.empty() ? BoardPoint{} : points.back(); }
};

// Degrees from the +x axis to a unit vector.
BoardPoint ShotDirection(float degreesFromX);

ShotPath TraceShot(const ShotSetup& setup, const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry);

// The cell a ball that ended `path` takes: beside the bubble it touched, or under the top border.
// When that cell is taken (every neighbour of the bubble was), the free neighbour nearest the ball;
// nothing when there is none, or when the path did not stop.
std::optional<Cell> LandingCell(const ShotPath& path, const BubbleMatrix& matrix,
                                const BubbleMatrixGeometry& geometry);
// The free cell nearest `at` among `cell` and its neighbours (the cell itself when it is free).
std::optional<Cell> FreeCellNear(Cell cell, BoardPoint at, const BubbleMatrix& matrix,
                                 const BubbleMatrixGeometry& geometry);
