/*
 * Keeps scrolled content in relation to its viewport by measuring both boxes in the viewport's
 * space and changing only the content's anchored position. Bounds feeds OffsetFor, which gives the
 * correction back to the edges; dragging, springing and clamping all build on it. While a drag
 * lasts, OnDrag places the content and Update only samples its speed; after the release, Update
 * uses that speed to coast or spring back. Moves made here end in Notify, which reports a changed
 * normalized position.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/node.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace eng {

namespace {

constexpr float kBoundsEpsilon = 1e-3f;
constexpr float kSnapDistance = 0.5f;

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Shown overshoot for an overshoot of `over`: it grows ever slower and never reaches the view's size.
float Rubber(float over, float viewSize) {
  // An overshoot of 100 in a view of 200 shows as about 43; the sign of the overshoot is kept.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of `target`, reaching it in about `smoothTime`.
float SmoothTowards(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps an elasticity of zero from dividing by zero below.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // The polynomial stands in for e to the power x (2.715 at x = 1), so decay stays between 0 and 1
  // even for a long step.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

RectTransform* ScrollView::Viewport() {
  if (RectTransform* viewport = m_viewport.Get()) return viewport;
  return GetNode().GetComponent<RectTransform>();
}

bool ScrollView::Bounds(UiRect& content, UiRect& view) {
  RectTransform* viewport = Viewport();
  RectTransform* c = Content();
  if (!viewport || !c) return false;
  view = viewport->LocalRect();
  const UiRect local = c->LocalRect();
  const Affine m = c->GetNode().LocalMatrix();
  // Starts inside out so that the first corner sets both ends; all four corners are needed because
  // the content's node may be rotated.
  content = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vec2 corner : {local.min, local.max, Vec2{local.min.x, local.max.y}, Vec2{local.max.x, local.min.y}}) {
    const Vec2 p = m.Apply(corner);
    content.min = {std::min(content.min.x, p.x), std::min(content.min.y, p.y)};
    content.max = {std::max(content.max.x, p.x), std::max(content.max.y, p.y)};
  }
  // Content smaller than the view behaves as if it filled it, around its pivot.
  for (int a = 0; a < 2; ++a) {
    const float extra = Axis(view.Size(), a) - Axis(content.Size(), a);
    if (extra > 0) {
      // With 200 to spare and a pivot of 1, all of it goes to the low side, so short content stays
      // at the top instead of being free to scroll.
      Axis(content.min, a) -= extra * Axis(c->Pivot(), a);
      Axis(content.max, a) += extra * (1.0f - Axis(c->Pivot(), a));
    }
  }
  return true;
}

Vec2 ScrollView::OffsetFor(Vec2 delta) {
  UiRect content, view;
  if (!Bounds(content, view)) return {};
  Vec2 offset;
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? m_horizontal : m_vertical)) continue;
    const float lo = Axis(content.min, a) + Axis(delta, a);
    const float hi = Axis(content.max, a) + Axis(delta, a);
    float o = 0.0f;
    // A view from 0 to 100 with content from 20 to 220 gives -20. Bounds has made the content at
    // least as large as the view, so a gap opens on one side at a time.
    if (lo > Axis(view.min, a))
      o = Axis(view.min, a) - lo;
    else if (hi < Axis(view.max, a))
      o = Axis(view.max, a) - hi;
    Axis(offset, a) = std::fabs(o) < kBoundsEpsilon ? 0.0f : o;
  }
  return offset;
}

void ScrollView::MoveContentTo(Vec2 anchored) {
  if (RectTransform* c = Content()) c->SetAnchoredPosition(anchored);
}

bool ScrollView::IsResting() {
  return !m_dragging && m_velocity == Vec2{} &&
         (m_movement != ScrollMovement::Elastic || OffsetFor({}) == Vec2{});
}

Vec2 ScrollView::NormalizedPosition() {
  UiRect content, view;
  if (!Bounds(content, view)) return {};
  Vec2 n;
  for (int a = 0; a < 2; ++a) {
    const float range = Axis(content.Size(), a) - Axis(view.Size(), a);
    Axis(n, a) = range > 0 ? (Axis(view.min, a) - Axis(content.min, a)) / range : 0.0f;
  }
  return n;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  UiRect content, view;
  RectTransform* c = Content();
  if (!c || !Bounds(content, view)) return;
  Vec2 anchored = c->AnchoredPosition();
  for (int a = 0; a < 2; ++a) {
    const float range = Axis(content.Size(), a) - Axis(view.Size(), a);
    // Solves NormalizedPosition for the content's low edge: with a range of 200, a view starting
    // at 0 and position 0.25, that edge belongs at -50, so content now at -200 moves by 150.
    if (range > 0) Axis(anchored, a) += Axis(view.min, a) - Axis(position, a) * range - Axis(content.min, a);
  }
  MoveContentTo(anchored);
  Notify();
}

void ScrollView::ScrollToStart() {
  Vec2 n = NormalizedPosition();
  if (m_horizontal) n.x = 0.0f;
  if (m_vertical) n.y = 1.0f;
  StopMovement();
  SetNormalizedPosition(n);
}

void ScrollView::OnInitializeDrag(const PointerEvent& /*event*/) { m_velocity = {}; }

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  RectTransform* viewport = Viewport();
  RectTransform* c = Content();
  if (!viewport || !c) return;
  m_dragging = true;
  // Measured in the viewport's space, which does not shift as the content moves under the pointer.
  m_pointerStart = UiCanvas::ScreenToLocal(viewport->GetNode(), event.position);
  m_contentStart = c->AnchoredPosition();
  NotifyDrag(true);
}

void ScrollView::OnDrag(const PointerEvent& event) {
  RectTransform* viewport = Viewport();
  RectTransform* c = Content();
  if (!m_dragging || !viewport || !c) return;
  // Taken from the drag's start rather than summed from event deltas, so movement swallowed at an
  // edge is regained exactly when the pointer comes back.
  const Vec2 delta = UiCanvas::ScreenToLocal(viewport->GetNode(), event.position) - m_pointerStart;
  Vec2 target = c->AnchoredPosition();
  if (m_horizontal) target.x = m_contentStart.x + delta.x;
  if (m_vertical) target.y = m_contentStart.y + delta.y;
  const Vec2 offset = OffsetFor(target - c->AnchoredPosition());
  const Vec2 viewSize = viewport->LocalRect().Size();
  for (int a = 0; a < 2; ++a) {
    const float o = Axis(offset, a);
    if (o == 0.0f) continue;
    // The full offset would put the content on the edge; taking the rubber part off leaves that
    // much overshoot visible. Dragged 100 too far in a view of 200, it goes back 57 and shows 43.
    if (m_movement == ScrollMovement::Elastic)
      Axis(target, a) += o - Rubber(o, Axis(viewSize, a));
    else if (m_movement == ScrollMovement::Clamped)
      Axis(target, a) += o;
  }
  MoveContentTo(target);
  Notify();
}

void ScrollView::OnEndDrag(const PointerEvent& /*event*/) {
  if (!m_dragging) return;
  m_dragging = false;
  NotifyDrag(false);
}

void ScrollView::NotifyDrag(bool began) {
  // Iterates over a copy, so a listener may add another one without upsetting the loop.
  const auto listeners = m_dragListeners;
  for (const auto& listener : listeners) listener(began);
}

void ScrollView::Update(float deltaTime) {
  RectTransform* c = Content();
  if (!c || deltaTime <= 0.0f) return;
  const Vec2 current = c->AnchoredPosition();
  if (m_dragging) {
    // Follow the drag's speed, smoothed over a few steps, for the coast after the release.
    if (m_inertia && m_hasPrevious) {
      const Vec2 now = (current - m_previous) / deltaTime;
      // A step of 0.02 s takes a fifth of the newest speed; from 0.1 s on, the newest speed
      // replaces the old one entirely.
      m_velocity = Vec2::Lerp(m_velocity, now, std::min(deltaTime * 10.0f, 1.0f));
    }
  } else {
    const Vec2 offset = m_movement == ScrollMovement::Elastic ? OffsetFor({}) : Vec2{};
    if (offset != Vec2{} || m_velocity != Vec2{}) {
      Vec2 next = current;
      for (int a = 0; a < 2; ++a) {
        float& v = Axis(m_velocity, a);
        if (!(a == 0 ? m_horizontal : m_vertical)) {
          // A locked axis must lose its speed too, or IsResting would stay false.
          v = 0.0f;
        } else if (Axis(offset, a) != 0.0f) {
          // Springing starts with the speed left from the drag or coast, which SmoothTowards
          // updates through v.
          const float target = Axis(current, a) + Axis(offset, a);
          float& p = Axis(next, a);
          p = SmoothTowards(p, target, v, m_elasticity, deltaTime);
          if (std::fabs(p - target) < kSnapDistance) {  // close enough: land on the edge exactly
            p = target;
            v = 0.0f;
          }
        } else if (m_inertia) {
          // The power makes the slowdown independent of the step length: at a rate of 0.135, two
          // half-second steps keep about 0.367 each, 0.135 together.
          v *= std::pow(m_deceleration, deltaTime);
          if (std::fabs(v) < kRestSpeed) v = 0.0f;
          Axis(next, a) += v * deltaTime;
        } else {
          v = 0.0f;
        }
      }
      if (m_movement == ScrollMovement::Clamped) {
        // Checked after the step, as coasting may have crossed an edge; dropping the speed there
        // stops it from pushing on at the next update.
        const Vec2 clamp = OffsetFor(next - current);
        for (int a = 0; a < 2; ++a)
          if (Axis(clamp, a) != 0.0f) {
            Axis(next, a) += Axis(clamp, a);
            Axis(m_velocity, a) = 0.0f;
          }
      }
      MoveContentTo(next);
      Notify();
    }
  }
  // Recorded on resting frames as well, so the first speed sample of a drag spans one step only.
  m_previous = c->AnchoredPosition();
  m_hasPrevious = true;
}

void ScrollView::Notify() {
  const Vec2 n = NormalizedPosition();
  // Content no larger than the view stays at 0 and so reports once at most.
  if (n == m_lastNotified) return;
  m_lastNotified = n;
  const auto listeners = m_listeners;
  for (const auto& listener : listeners) listener(n);
}

}  // namespace eng
