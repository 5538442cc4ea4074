/*
 * Maps world positions to screen reference units and finds an engine's main camera by walking its
 * node trees.
 */
#include "engine/render/camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/render/screen.hpp"

namespace eng {

void Camera::SetOrthographicSize(float halfHeight) {
  // Zero, negative and NaN sizes fail this test, so ReferencePerUnit never divides by them.
  if (halfHeight > 0.0f) m_orthographicSize = halfHeight;
}

float Camera::ReferencePerUnit() const { return Screen::kReferenceSize.y * 0.5f / m_orthographicSize; }

Affine Camera::ScreenFromWorld() const {
  const float k = ReferencePerUnit();
  // The inverse applies first and puts the camera's node at the origin; this then scales by k and
  // moves that origin to the screen's centre.
  const Affine toScreen{k, 0, 0, k, Screen::kReferenceSize.x * 0.5f, Screen::kReferenceSize.y * 0.5f};
  return toScreen * GetNode().WorldMatrix().Inverse();
}

namespace {
// Searches depth first, a node before its children; an inactive node rules out its whole subtree.
Camera* FirstEnabled(const Node& node) {
  if (!node.ActiveInHierarchy()) return nullptr;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i)
    if (auto* camera = dynamic_cast<Camera*>(node.ComponentAt(i)); camera && camera->IsActiveAndEnabled())
      return camera;
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (Camera* camera = FirstEnabled(*node.Child(i))) return camera;
  return nullptr;
}
}  // namespace

Camera* Camera::Main(Engine& engine) {
  if (Camera* camera = FirstEnabled(engine.SceneContainer())) return camera;
  return FirstEnabled(engine.PersistentContainer());
}

}  // namespace eng
