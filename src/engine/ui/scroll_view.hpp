#pragma once
// A scroll view: dragging moves its content inside the viewport (its own node's rectangle, or one set),
// along the axes allowed. Released, the content coasts on with the drag's speed, slowing down by the
// deceleration rate (the share of speed kept after one second) until it rests. Past the content's
// edges it is held back: Elastic lets it stretch out, rubber-band style, and springs it back within
// the elasticity time; Clamped stops it at the edge; Unrestricted lets it go. The normalized position
// is 0 at the left / bottom end and 1 at the right / top end. The content is a direct child of the
// viewport; add a RectMask to the viewport to clip it.
#include <functional>
#include <vector>

#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public PointerHandler {
 public:
  // Below this speed (units per second) coasting stops.
  static constexpr float kRestSpeed = 1.0f;

  ScrollView() : PointerHandler(kInitializeDrag | kBeginDrag | kDrag | kEndDrag) {}

  void SetContent(RectTransform* content) { m_content = Handle<RectTransform>(content); }
  RectTransform* Content() const { return m_content.Get(); }
  // Null: the scroll view's own rectangle.
  void SetViewport(RectTransform* viewport) { m_viewport = Handle<RectTransform>(viewport); }
  void SetAxes(bool horizontal, bool vertical) {
    m_horizontal = horizontal;
    m_vertical = vertical;
  }
  void SetMovement(ScrollMovement movement) { m_movement = movement; }
  void SetElasticity(float seconds) { m_elasticity = seconds; }
  void SetInertia(bool inertia) { m_inertia = inertia; }
  void SetDecelerationRate(float keptPerSecond) { m_deceleration = Clamp01(keptPerSecond); }

  Vec2 Velocity() const { return m_velocity; }
  void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
  void StopMovement() { m_velocity = {}; }
  bool IsDragging() const { return m_dragging; }
  // At rest: not dragged, not coasting, within bounds.
  bool IsResting();

  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 position);
  // To the top (vertical) and left (horizontal) end, stopping any movement.
  void ScrollToStart();
  void AddValueChangedListener(std::function<void(Vec2)> listener) {
    m_listeners.push_back(std::move(listener));
  }
  // Told when a drag of the content begins (true) and ends (false), after the view has taken it.
  void AddDragListener(std::function<void(bool began)> listener) {
    m_dragListeners.push_back(std::move(listener));
  }

  void OnInitializeDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void Update(float deltaTime) override;

 private:
  RectTransform* Viewport();
  // Content and view boxes in the viewport's space (content grown to the view when smaller).
  bool Bounds(UiRect& content, UiRect& view);
  // How far the content must move to sit within bounds if it first moved by `delta`.
  Vec2 OffsetFor(Vec2 delta);
  void MoveContentTo(Vec2 anchored);
  void Notify();
  void NotifyDrag(bool began);

  Handle<RectTransform> m_content;
  Handle<RectTransform> m_viewport;
  bool m_horizontal = true;
  bool m_vertical = true;
  ScrollMovement m_movement = ScrollMovement::Elastic;
  float m_elasticity = 0.1f;
  bool m_inertia = true;
  float m_deceleration = 0.135f;

  bool m_dragging = false;
  Vec2 m_velocity;
  Vec2 m_pointerStart;  // viewport space
  Vec2 m_contentStart;  // anchored position of the content at the drag's start
  Vec2 m_previous;      // anchored position at the last update
  bool m_hasPrevious = false;
  Vec2 m_lastNotified{-1e30f, -1e30f};
  std::vector<std::function<void(Vec2)>> m_listeners;
  std::vector<std::function<void(bool)>> m_dragListeners;
};

}  // namespace eng
