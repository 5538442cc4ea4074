/*
 * Stores an on/off state and swaps the image's texture to match; clicks and SetIsOn both refresh
 * the picture before the listeners are called.
 */
#include "engine/ui/toggle.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/ui_image.hpp"

namespace eng {

void Toggle::SetIsOn(bool on) {
  // Setting the present state again is silent, so a listener that sets the same value back does
  // not start a loop.
  if (on == m_on) return;
  SetIsOnWithoutNotify(on);
  const auto listeners = m_listeners;
  for (const auto& listener : listeners) listener(m_on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  m_on = on;
  ShowState();
}

void Toggle::SetPicture(UiImage* image, std::string onTexture, std::string offTexture) {
  m_image = Handle<UiImage>(image);
  m_onTexture = std::move(onTexture);
  m_offTexture = std::move(offTexture);
  ShowState();
}

void Toggle::ShowState() {
  if (UiImage* image = m_image.Get()) image->SetTexture(m_on ? m_onTexture : m_offTexture);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (m_interactable && FadeGroup::AllowsInteraction(GetNode())) SetIsOn(!m_on);
}

}  // namespace eng
