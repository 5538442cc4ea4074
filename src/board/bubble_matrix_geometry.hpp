#pragma once
// The measurements of one level's grid, made by the board controller when it lays a level out.
// Positions are in the board container's local space.

struct BubbleMatrixGeometry {
  float topBorder = 0.0f;    // recorded for the board controller; the geometry does not use it
  float depth = 0.0f;        // z of every cell position
  int Rows = 0;              // rows of the level
  int RowsOnScreen = 0;      // rows of the visible window
  int Columns = 0;           // cells in an even row
  float CellSize = 0.0f;     // distance between neighbouring centres in a row
  float AnchorPoint = 0.0f;  // local y of the top-border anchor
  float CellOffsetY = 7.0f;  // vertical overlap of adjacent rows

  // Vertical distance between the centres of adjacent rows.
  float RowPitch() const { return CellSize - CellOffsetY; }
  // Local y of the bottom edge of the visible window.
  float SpawnStartY() const { return AnchorPoint - RowPitch() * static_cast<float>(RowsOnScreen); }
};
