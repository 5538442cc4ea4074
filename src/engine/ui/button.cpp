/*
 * Gates presses on interactability, shrinks the node while held and runs a copy of the listeners
 * on a click; pointer up and disabling both end the hold through Release.
 */
#include "engine/ui/button.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/fade_group.hpp"

namespace eng {

bool Button::IsInteractable() const { return m_interactable && FadeGroup::AllowsInteraction(GetNode()); }

void Button::Press() {
  if (!IsInteractable()) return;
  // A copy: an action may add or remove listeners.
  const auto actions = m_actions;
  for (const auto& action : actions) action();
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
  if (!IsInteractable() || m_held) return;
  m_held = true;
  m_restScale = GetNode().LocalScale();
  GetNode().SetLocalScale(m_restScale * m_pressScale);
  if (m_onDown) m_onDown();
}

void Button::Release() {
  // An up that follows OnDisable finds no hold, so the scale and m_onUp are left alone.
  if (!m_held) return;
  m_held = false;
  GetNode().SetLocalScale(m_restScale);
  if (m_onUp) m_onUp();
}

void Button::OnPointerUp(const PointerEvent& /*event*/) { Release(); }

void Button::OnPointerClick(const PointerEvent& /*event*/) { Press(); }

void Button::OnDisable() { Release(); }

}  // namespace eng
