/*
 * Opens and closes a column of widgets by moving and fading them between a shared origin and their
 * laid-out heights. Collapse records those heights before the first animation, and Show and Hide
 * then tween towards them or back to zero. Toggle picks between the two by whether the content
 * node is active. A running close sets m_isTweening, which turns away further calls until its
 * timer hides the content.
 */
#include "ui/sound/toggle_field.hpp"

#include "engine/core/node.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/ui_tweens.hpp"

void ToggleField::SetContent(eng::Node* content) { m_content = eng::Handle<eng::Node>(content); }

void ToggleField::AddWidget(eng::FadeGroup& widget) { m_widgets.emplace_back(&widget); }

bool ToggleField::IsOpen() const {
  const eng::Node* content = m_content.Get();
  return content != nullptr && content->ActiveSelf();
}

void ToggleField::Start() { Collapse(); }

void ToggleField::Collapse() {
  // A panel opened by code before its first step still starts from the laid-out heights.
  if (m_collapsed) return;
  // This must happen only once: a second pass would record the collapsed zeros as the open
  // heights.
  m_collapsed = true;
  for (const auto& handle : m_widgets) {
    eng::FadeGroup* widget = handle.Get();
    eng::Node* node = widget ? &widget->GetNode() : nullptr;
    // A missing widget still gets an entry, so that m_widgetPositions[i] stays matched with
    // m_widgets[i].
    m_widgetPositions.push_back(node ? node->LocalPosition().y : 0.0f);
    if (!node) continue;
    node->SetLocalPosition({0.0f, 0.0f});
    widget->SetAlpha(0.0f);
  }
}

void ToggleField::Toggle() {
  if (!m_canToggle) return;
  eng::Node* content = m_content.Get();
  if (content != nullptr && !content->ActiveSelf()) {
    content->SetActive(true);
    Show();
  } else {
    Hide();
  }
}

void ToggleField::Show() {
  // Opening does not set this flag, so Hide may interrupt it; the tweens are killed first and the
  // widgets turn back from where they are.
  if (m_isTweening) return;
  Collapse();
  for (std::size_t i = 0; i < m_widgets.size(); ++i) {
    eng::FadeGroup* widget = m_widgets[i].Get();
    if (!widget) continue;
    eng::Node& node = widget->GetNode();
    eng::KillTweens(node);
    eng::KillTweens(*widget);
    const float delay = kStagger * static_cast<float>(i);
    eng::FadeTo(*widget, 1.0f, kFadeInSeconds).SetDelay(delay);
    eng::LocalMoveYTo(node, m_widgetPositions[i], kMoveSeconds).SetDelay(delay).SetEase(eng::Ease::OutBack);
  }
}

void ToggleField::Hide() {
  if (m_isTweening) return;
  Collapse();
  m_isTweening = true;
  int index = 0;
  for (const auto& handle : m_widgets) {
    const float i = static_cast<float>(index++);
    eng::FadeGroup* widget = handle.Get();
    if (!widget) continue;
    eng::Node& node = widget->GetNode();
    eng::KillTweens(node);
    eng::KillTweens(*widget);
    eng::FadeTo(*widget, 0.0f, kFadeOutSeconds).SetDelay(kFadeOutStagger * i);
    eng::LocalMoveYTo(node, 0.0f, kMoveSeconds).SetDelay(kStagger * i).SetEase(eng::Ease::InBack);
  }
  // The content goes when the last widget is in. The timer is the panel's own, so a widget
  // destroyed halfway cannot leave the panel closing for ever.
  const float seconds =
      m_widgets.empty() ? 0.0f : kStagger * static_cast<float>(m_widgets.size() - 1) + kMoveSeconds;
  const auto closed = [this] {
    m_isTweening = false;
    if (eng::Node* content = m_content.Get()) content->SetActive(false);
  };
  // Three widgets give 0.01 * 2 + 0.2 = 0.22 s, when the last slide ends. The time is zero only
  // without widgets, and then the panel closes at once.
  if (seconds > 0.0f) {
    eng::Delay(this, seconds).OnComplete(closed);
  } else {
    closed();
  }
}

void ToggleField::OnPointerClick(const eng::PointerEvent& /*event*/) {
  Toggle();
  // The loop runs over a copy because a listener may call OnToggle, and growing the vector would
  // invalidate the iteration.
  const auto listeners = m_onToggle;
  for (const auto& listener : listeners) listener();
}
