#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle (reference units,
// y up). The anchors are fractions of the parent's rectangle where the element's corners hang (equal
// anchors: a point; apart: the element stretches with the parent); the size delta is added to the
// anchors' span; the pivot is the fraction of the element's own rectangle that sits on the node's
// position, placed at the anchored position from the anchors' reference point.
//
// The node's local position and the anchored position are two views of one place: moving the node
// (a position tween, say) moves the anchored position too, and a change of the parent's size moves
// the node. The parent is the parent node's RectTransform; an element without one lays out in an empty
// rectangle at the parent's origin. A canvas gives its root rectangle the size of the screen.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

struct UiRect {
  Vec2 min;
  Vec2 max;
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return m_anchorMin; }
  Vec2 AnchorMax() const { return m_anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchor(Vec2 point) { SetAnchors(point, point); }
  Vec2 Pivot() const { return m_pivot; }
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  Vec2 SizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vec2 delta);
  // The size the rectangle has now (anchor span plus size delta).
  Vec2 Size() const { return m_rect.Size(); }
  // Sets the size delta so the rectangle gets this size in its current parent.
  void SetSize(Vec2 size);
  // Stretches over the parent with the given insets (left, bottom) and (right, top).
  void Stretch(Vec2 insetMin = {}, Vec2 insetMax = {});

  // The rectangle in the node's local space: its pivot is at the origin.
  UiRect LocalRect() const { return m_rect; }
  // The parent's rectangle in the parent node's local space.
  UiRect ParentRect() const;

  // Re-reads the parent's rectangle, places the node and lays the children out. Setters call it.
  void Layout();

 private:
  void Place();

  Vec2 m_anchorMin{0.5f, 0.5f};
  Vec2 m_anchorMax{0.5f, 0.5f};
  Vec2 m_pivot{0.5f, 0.5f};
  Vec2 m_anchoredPosition;
  Vec2 m_sizeDelta{100.0f, 100.0f};
  UiRect m_rect{{-50.0f, -50.0f}, {50.0f, 50.0f}};
  Vec2 m_reference;  // anchors' reference point in the parent, at the last layout
  Vec2 m_placed;     // local position given to the node at the last layout
  bool m_laidOut = false;
};

}  // namespace eng
