#pragma once
// A panel that opens and closes by animating its widgets: pressing the panel's own element (the
// gear of the settings panel) shows the content and lets each widget spring out to the height it
// was laid out at, or sends them back behind the element and hides the content when they are in.
// While the close runs, presses do nothing; other screens can lock the panel with SetCanToggle.
//
// The widgets are given before the component starts; at start each remembers its height and
// waits, collapsed and transparent, at the element's origin.
#include <functional>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace eng {
class FadeGroup;
class Node;
}  // namespace eng

class ToggleField : public eng::PointerHandler {
 public:
  // Seconds of the animations: the spring out, the fade in, the slide back and fade out, and the
  // stagger between widgets (the fade out staggers ten times as much, so the widgets go one by one).
  static constexpr float kMoveSeconds = 0.2f;
  static constexpr float kFadeInSeconds = 0.02f;
  static constexpr float kFadeOutSeconds = 0.2f;
  static constexpr float kStagger = 0.01f;
  static constexpr float kFadeOutStagger = 0.1f;

  ToggleField() : PointerHandler(eng::kPointerClick) {}

  void SetContent(eng::Node* content);
  void AddWidget(eng::FadeGroup& widget);
  void OnToggle(std::function<void()> listener) { m_onToggle.push_back(std::move(listener)); }

  bool CanToggle() const { return m_canToggle; }
  void SetCanToggle(bool canToggle) { m_canToggle = canToggle; }
  bool IsTweening() const { return m_isTweening; }
  bool IsOpen() const;
  // Each widget's open height (its local y as laid out).
  const std::vector<float>& WidgetPositions() const { return m_widgetPositions; }

  // Opens a closed panel, closes an open one; nothing while locked.
  void Toggle();
  virtual void Show();
  virtual void Hide();

  // A press on the panel's own element: Toggle(), then the toggle listeners.
  void OnPointerClick(const eng::PointerEvent& event) override;

 protected:
  void Start() override;

 private:
  void Collapse();

  eng::Handle<eng::Node> m_content;
  std::vector<eng::Handle<eng::FadeGroup>> m_widgets;
  std::vector<float> m_widgetPositions;
  std::vector<std::function<void()>> m_onToggle;
  bool m_collapsed = false;
  bool m_isTweening = false;
  bool m_canToggle = true;
};
