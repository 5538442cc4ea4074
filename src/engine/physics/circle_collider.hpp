/*
 * Supplies its radius as a circle with the default centre; Collider::Shape adds the offset, and a
 * changed radius reaches the simulation through ShapeChanged.
 */
#pragma once
// A circle: bubbles, balls, probes' targets.
#include "engine/physics/collider.hpp"

namespace eng {

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 30.0f) : m_radius(radius) {}

  float Radius() const { return m_radius; }
  void SetRadius(float radius) {
    if (radius == m_radius) return;
    m_radius = radius;
    ShapeChanged();
  }

 protected:
  ColliderShape LocalShape() const override {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.radius = m_radius;
    return shape;
  }

 private:
  float m_radius;
};

}  // namespace eng
