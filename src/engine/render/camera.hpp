#pragma once
// The orthographic view of the world. The camera's node is the centre of the view (the game pans it by
// moving the node); the orthographic size is half the view's height in world units, shown over the
// reference screen's 1280 units. The world drawn is the one seen by the main camera: the first active,
// enabled camera in tree order.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

class Engine;

class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 640.0f;  // one world unit per reference unit

  float OrthographicSize() const { return m_orthographicSize; }
  // Sizes at or below zero are ignored.
  void SetOrthographicSize(float halfHeight);
  Color Background() const { return m_background; }
  void SetBackground(Color color) { m_background = color; }

  // Reference screen units per world unit.
  float ReferencePerUnit() const;
  // World space to screen points (reference units, bottom-left origin), and back.
  Affine ScreenFromWorld() const;
  Vec2 WorldToScreen(Vec2 world) const { return ScreenFromWorld().Apply(world); }
  Vec2 ScreenToWorld(Vec2 screenPoint) const { return ScreenFromWorld().Inverse().Apply(screenPoint); }

  static Camera* Main(Engine& engine);

 private:
  float m_orthographicSize = kDefaultOrthographicSize;
  Color m_background = Color::Black();
};

}  // namespace eng
