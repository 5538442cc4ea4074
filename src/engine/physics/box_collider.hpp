#pragma once
// An axis-aligned (in node space) rectangle: side walls, the top border.
#include "engine/physics/collider.hpp"

namespace eng {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {100.0f, 100.0f}) : m_size(size) {}

  Vec2 Size() const { return m_size; }
  void SetSize(Vec2 size) {
    if (size == m_size) return;
    m_size = size;
    ShapeChanged();
  }

 protected:
  ColliderShape LocalShape() const override {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfSize = m_size * 0.5f;
    return shape;
  }

 private:
  Vec2 m_size;
};

}  // namespace eng
