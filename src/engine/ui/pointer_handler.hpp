#pragma once
// What a component does with pointer events on the interface. A press lands on the topmost raycast
// target under the pointer; each kind of event then goes to the nearest handler, on that element or
// above it, that declares the kind in its mask. So a button inside a scroll view takes the click while
// the scroll view takes the drag.
//
//   down        the pointer went down on the handler's element
//   up          the pointer that went down here came up (anywhere), or a drag was taken by another
//   click       up over the same handler, without having dragged beyond the threshold
//   enter/exit  the pointer came over / left the element (a finger enters when it goes down and
//               exits after it comes up; the mouse hovers)
//   initialize  a press landed where this handler would take the drag (a scroll view stops coasting)
//   begin drag, drag, end drag
//               the pressed pointer moved beyond the drag threshold, every move after, the release
#include <cstdint>
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

enum PointerEvents : std::uint32_t {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kPointerEnter = 1u << 3,
  kPointerExit = 1u << 4,
  kInitializeDrag = 1u << 5,
  kBeginDrag = 1u << 6,
  kDrag = 1u << 7,
  kEndDrag = 1u << 8,
  kAllPointerEvents = (1u << 9) - 1,
};

struct PointerEvent {
  int pointer = 0;     // InputQueue::kMouse or a finger
  Vec2 position;       // screen point now
  Vec2 pressPosition;  // screen point where it went down
  Vec2 delta;          // moved since the last event of this pointer
  bool dragging = false;
};

class PointerHandler : public Component {
 public:
  explicit PointerHandler(std::uint32_t handles) : m_handles(handles) {}
  std::uint32_t Handles() const { return m_handles; }

  // Public so that one handler can pass an event on to another (a pad forwarding a press to the
  // button under it).
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
  virtual void OnPointerExit(const PointerEvent& /*event*/) {}
  virtual void OnInitializeDrag(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

 private:
  std::uint32_t m_handles;
};

// A handler made of callbacks, for game components that only listen (touch pads, editor cells).
// It takes every kind of event, so nothing under or above it sees them; set the callbacks needed.
class PointerListener : public PointerHandler {
 public:
  using Callback = std::function<void(const PointerEvent&)>;
  PointerListener() : PointerHandler(kAllPointerEvents) {}

  Callback onDown, onUp, onClick, onEnter, onExit, onBeginDrag, onDrag, onEndDrag;

  void OnPointerDown(const PointerEvent& e) override { Call(onDown, e); }
  void OnPointerUp(const PointerEvent& e) override { Call(onUp, e); }
  void OnPointerClick(const PointerEvent& e) override { Call(onClick, e); }
  void OnPointerEnter(const PointerEvent& e) override { Call(onEnter, e); }
  void OnPointerExit(const PointerEvent& e) override { Call(onExit, e); }
  void OnBeginDrag(const PointerEvent& e) override { Call(onBeginDrag, e); }
  void OnDrag(const PointerEvent& e) override { Call(onDrag, e); }
  void OnEndDrag(const PointerEvent& e) override { Call(onEndDrag, e); }

 private:
  static void Call(const Callback& callback, const PointerEvent& e) {
    if (callback) callback(e);
  }
};

}  // namespace eng
