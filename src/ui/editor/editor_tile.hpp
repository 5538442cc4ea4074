#pragma once
// One cell of an editor's grid: its tile record and the pictures that show it. Presses, drags
// over it and releases go to the editor, which paints.
#include "engine/core/component.hpp"
#include "levels/xml_level.hpp"

namespace eng {
class UiImage;
}

class EditorBall;

class EditorTile : public eng::Component {
 public:
  eng::UiImage* avatar = nullptr;
  eng::UiImage* ice = nullptr;
  // Already painted in the current stroke.
  bool isTouch = false;
  // X = row, Y = column; an empty cell has ID -1 and Color 0.
  XMLTile Data{-1, 0, 0, 0};

  bool IsEmpty() const { return Data.ID < 0; }
  // Takes the entry's kind and colour, or clears the cell when it holds them already.
  void Paint(const EditorBall& ball);
  void Show(const EditorBall& ball);
  void Clear();
};
