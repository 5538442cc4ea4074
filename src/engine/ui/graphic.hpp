#pragma once
// Base of the interface's visible elements (images, labels): a colour, a rectangle to draw in and
// whether pointer presses stop on it (raycast target). The RectTransform is added to the node with
// the first use if it has none.
#include <optional>
#include <string>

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

  // What a textured element needs to draw this frame: its texture (null for a plain colour), its
  // colour faded by the context, its rectangle and its mapping to pixels. Empty when it draws
  // nothing: a texture that cannot be had, a clear colour or a rectangle with no area.
  struct Drawing {
    const Texture* texture = nullptr;
    Color color;
    UiRect rect;
    Affine toPixels;
  };
  std::optional<Drawing> PrepareDrawing(DrawContext& context, const std::string& texture);

 private:
  Color m_color = Color::White();
  bool m_raycastTarget = true;
  RectTransform* m_rect = nullptr;
};

}  // namespace eng
