#pragma once
// A screen-space layer of interface elements. Its node's rectangle is the reference screen (720 x 1280)
// or, fitted to the screen, the whole output in reference units; canvas space has its origin at the
// screen centre, y up. Several canvases stack by sort order (higher on top, tree order among equals);
// inside one the subtree draws in tree order, under fade groups and masks. A canvas below another
// canvas is part of it. Creating a canvas starts the input system.
#include <vector>

#include "engine/render/screen.hpp"
#include "engine/render/screen_layer.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

class Engine;
class Graphic;

enum class CanvasFit {
  Reference,  // exactly the reference screen, letterboxed in the output
  Screen,     // everything the output shows (backgrounds that cover, edges that hug the window)
};

class UiCanvas : public ScreenLayer {
 public:
  int SortOrder() const override { return m_sortOrder; }
  void SetSortOrder(int order) { m_sortOrder = order; }
  CanvasFit Fit() const { return m_fit; }
  void SetFit(CanvasFit fit) { m_fit = fit; }
  Vec2 SizeOn(const Screen& screen) const;

  RectTransform& Rect();
  // Sizes the canvas rectangle for `screen` and lays the tree out.
  void Layout(const Screen& screen);
  void DrawLayer(DrawContext& context) override;
  // Raycast targets under the screen point in draw order (the topmost last), appended to `hits`.
  void Raycast(Vec2 screenPoint, std::vector<Graphic*>& hits);

  // Screen points (reference units, bottom-left origin) and the local space of a node on a canvas.
  // For a node on no canvas the canvas space is taken as its parent space.
  static Vec2 ScreenToLocal(const Node& node, Vec2 screenPoint);
  static Vec2 LocalToScreen(const Node& node, Vec2 local);
  // Every active, enabled root canvas of the engine (canvases inside canvases excluded), bottom first.
  static void Collect(Engine& engine, std::vector<UiCanvas*>& out);

 protected:
  void Awake() override;

 private:
  int m_sortOrder = 0;
  CanvasFit m_fit = CanvasFit::Reference;
  RectTransform* m_rect = nullptr;
};

}  // namespace eng
