#pragma once
// Fades a whole subtree of the interface and decides what in it reacts: the alpha multiplies
// everything drawn below it (nested groups multiply); with blocks-raycasts off, presses pass through
// its elements to whatever lies beneath; with interactable off, its buttons, toggles and fields ignore
// presses (they still catch them).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

class Node;

class FadeGroup : public Component {
 public:
  float Alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool interactable) { m_interactable = interactable; }
  bool BlocksRaycasts() const { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

  // False when an enabled group on `node` or above it is not interactable.
  static bool AllowsInteraction(const Node& node);

 private:
  float m_alpha = 1.0f;
  bool m_interactable = true;
  bool m_blocksRaycasts = true;
};

}  // namespace eng
