#pragma once
// Turns the input queue's raw events into pointer events on the interface, at the start of every step
// (Phase::Input). A press goes to the topmost raycast target under the pointer (canvases by sort
// order, then draw order inside a canvas) and from there to the handlers described in
// pointer_handler.hpp; moving more than the drag threshold (reference units) from the press makes it a
// drag, and a drag is never a click. Scripted events from tests and the simulator take the very same
// path. Also keeps the back key's "went down this step" flag and the focus for typed text.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/render/input_queue.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace eng {

class Graphic;

// Takes typed text while it has the focus (text fields).
class TextReceiver {
 public:
  virtual void OnTextInput(std::string_view text) = 0;
  virtual void OnBackspace() = 0;
  virtual void OnSubmit() = 0;
  virtual void OnFocusChanged(bool focused) = 0;

 protected:
  ~TextReceiver() = default;
};

class InputSystem : public System {
 public:
  static constexpr float kDefaultDragThreshold = 10.0f;

  void Step(Engine& engine, Phase phase) override;
  void OnSceneUnload() override;

  float DragThreshold() const { return m_dragThreshold; }
  void SetDragThreshold(float units) { m_dragThreshold = units; }

  // The back key (Escape, Android's back) went down during this step.
  bool BackPressed() const { return m_backPressed; }
  // Function key `key` (1 for F1) went down during this step.
  bool FunctionKeyPressed(int key) const {
    return key >= 1 && key <= 31 && (m_functionKeys >> key & 1u) != 0;
  }
  // Whether any input came yet, and the unscaled game time of the last step that brought some.
  bool HadInput() const { return m_hadInput; }
  double LastInputTime() const { return m_lastInputTime; }
  // The player is away at unscaled time `now`: no input yet in this run, or none for
  // kAwaySeconds. Endless decorations (nodding markers, idle figures) rest then, so a screen left
  // alone goes still and costs no drawing.
  static constexpr double kAwaySeconds = 8.0;
  bool PlayerAway(double now) const { return !m_hadInput || now - m_lastInputTime > kAwaySeconds; }

  // Every raycast target under the screen point, topmost first, as nodes (laid out as they are now).
  std::vector<Node*> RaycastAll(Engine& engine, Vec2 screenPoint);

  // Gives typed text to `receiver` (a component that is also a TextReceiver); null takes it away.
  void Focus(Component* receiver);
  Component* Focused() const { return m_focus.Get(); }

  // Whether a pointer is down now, and where it is.
  bool IsDown(int pointer) const;
  Vec2 Position(int pointer) const;

 private:
  struct PointerState {
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
    Handle<PointerHandler> press;
    Handle<PointerHandler> drag;
    std::vector<Handle<PointerHandler>> hovered;  // deepest first
  };

  void Dispatch(Engine& engine, const InputEvent& event);
  void PointerDown(Engine& engine, int pointer, Vec2 position);
  void PointerMove(Engine& engine, int pointer, Vec2 position);
  void PointerUp(Engine& engine, int pointer, Vec2 position);
  Node* TopHit(Engine& engine, Vec2 position);
  void UpdateHover(PointerState& state, Node* hit, const PointerEvent& event);
  PointerEvent MakeEvent(int pointer, const PointerState& state, Vec2 position) const;
  TextReceiver* FocusedReceiver() const;

  float m_dragThreshold = kDefaultDragThreshold;
  bool m_backPressed = false;
  std::uint32_t m_functionKeys = 0;
  bool m_hadInput = false;
  double m_lastInputTime = 0.0;
  std::map<int, PointerState> m_pointers;
  Handle<Component> m_focus;
  std::vector<InputEvent> m_events;
  std::vector<Graphic*> m_hits;
};

}  // namespace eng
