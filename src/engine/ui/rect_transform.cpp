/*
 * Turns anchors, pivot and size delta into a rectangle around the pivot and a position for the
 * node, then repeats this down the child tree, parents first because children read the parent's
 * rectangle. m_placed and m_reference remember the last layout, so a node moved from outside can
 * be recognised and its new place kept as the anchored position.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/node.hpp"

namespace eng {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

UiRect RectTransform::ParentRect() const {
  const Node* parent = GetNode().Parent();
  const RectTransform* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->LocalRect() : UiRect{};
}

Vec2 RectTransform::AnchoredPosition() const {
  // Someone moved the node since the last layout: its position is the truth.
  if (m_laidOut && GetNode().LocalPosition() != m_placed) return GetNode().LocalPosition() - m_reference;
  return m_anchoredPosition;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  m_anchoredPosition = AnchoredPosition();
  m_anchorMin = min;
  m_anchorMax = max;
  Layout();
}

void RectTransform::SetPivot(Vec2 pivot) {
  m_anchoredPosition = AnchoredPosition();
  m_pivot = pivot;
  Layout();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  m_anchoredPosition = position;
  m_placed = GetNode().LocalPosition();  // the new value wins over a node moved meanwhile
  Layout();
}

void RectTransform::SetSizeDelta(Vec2 delta) {
  m_anchoredPosition = AnchoredPosition();
  m_sizeDelta = delta;
  Layout();
}

void RectTransform::SetSize(Vec2 size) {
  // Inverse of the size computed in Place: in a parent 200 wide with anchors at 0.25 and 0.75 the
  // span is 100, so a wanted width of 150 gives a size delta of 50.
  const Vec2 span = Mul(ParentRect().Size(), m_anchorMax - m_anchorMin);
  SetSizeDelta(size - span);
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
  m_anchoredPosition = AnchoredPosition();
  m_anchorMin = {0, 0};
  m_anchorMax = {1, 1};
  m_pivot = {0.5f, 0.5f};
  // Offsets from the parent's corners: the centre moves by half their difference.
  m_sizeDelta = -(insetMin + insetMax);
  m_anchoredPosition = (insetMin - insetMax) * 0.5f;
  m_placed = GetNode().LocalPosition();
  Layout();
}

void RectTransform::Place() {
  Node& node = GetNode();
  // Has to come before m_reference is overwritten below, since the outside move is measured from
  // the old reference point.
  if (m_laidOut && node.LocalPosition() != m_placed) m_anchoredPosition = node.LocalPosition() - m_reference;
  m_laidOut = true;
  const UiRect parent = ParentRect();
  const Vec2 parentSize = parent.Size();
  const Vec2 anchorLo = parent.min + Mul(parentSize, m_anchorMin);
  const Vec2 anchorHi = parent.min + Mul(parentSize, m_anchorMax);
  const Vec2 size = (anchorHi - anchorLo) + m_sizeDelta;
  m_reference = anchorLo + Mul(anchorHi - anchorLo, m_pivot);
  // Keeps the pivot at the local origin: width 100 with pivot 0.25 runs from -25 to 75.
  m_rect = {-Mul(m_pivot, size), Mul(Vec2{1, 1} - m_pivot, size)};
  m_placed = m_reference + m_anchoredPosition;
  node.SetLocalPosition(m_placed);
}

void RectTransform::Layout() {
  Place();
  const Node& node = GetNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (auto* child = node.Child(i)->GetComponent<RectTransform>()) child->Layout();
}

}  // namespace eng
