#pragma once
// Base of the interface's visible elements (images, labels): a colour, a rectangle to draw in and
// whether pointer presses stop on it (raycast target). The RectTransform is added to the node with
// the first use if it has none.
#include "engine/render/renderable.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

class Graphic : public Renderable {
 public:
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  float Alpha() const { return m_color.a; }
  void SetAlpha(float alpha) { m_color.a = alpha; }
  bool RaycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool target) { m_raycastTarget = target; }

  RectTransform& Rect();
  // Whether a point of the node's local space hits the element.
  bool HitsLocal(Vec2 local) { return Rect().LocalRect().Contains(local); }

 protected:
  void Awake() override { Rect(); }

 private:
  Color m_color = Color::White();
  bool m_raycastTarget = true;
  RectTransform* m_rect = nullptr;
};

}  // namespace eng
