#pragma once
// Something drawn over the world in screen space, such as an interface canvas. The scene renderer
// draws the layers after the world in SortOrder, lowest first (tree order among equals), and leaves
// their subtrees to them.
#include "engine/core/component.hpp"
#include "engine/render/renderable.hpp"

namespace eng {

class ScreenLayer : public Component {
 public:
  virtual int SortOrder() const = 0;
  // `context.view` arrives as reference screen units (bottom-left origin) to output pixels.
  virtual void DrawLayer(DrawContext& context) = 0;
};

}  // namespace eng
