/*
 * Drains the step's due input events in order and turns each into calls on pointer handlers, the
 * focused text receiver or per-step flags. Pointer events raycast the canvases for the topmost
 * node, then climb its parents to find who handles them. PointerState, one per pointer, carries
 * the press, drag and hover handlers from down through moves to up; they are kept as handles and
 * looked up through Live in later events, since a callback may destroy or disable them. Moving
 * past the threshold swaps a possible click for a drag.
 */
#include "engine/ui/input_system.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace eng {

namespace {

// The nearest live handler for one of `kinds` on `node` or above it.
PointerHandler* FindHandler(Node* node, std::uint32_t kinds) {
  // A node's own components are tried in order before its parent's, so a press on a child label
  // reaches the button above it.
  for (Node* n = node; n; n = n->Parent()) {
    for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
      auto* handler = dynamic_cast<PointerHandler*>(n->ComponentAt(i));
      if (handler && handler->IsActiveAndEnabled() && (handler->Handles() & kinds)) return handler;
    }
  }
  return nullptr;
}

PointerHandler* Live(const Handle<PointerHandler>& handle) {
  PointerHandler* handler = handle.Get();
  return handler && handler->IsActiveAndEnabled() ? handler : nullptr;
}

}  // namespace

void InputSystem::Step(Engine& engine, Phase phase) {
  if (phase != Phase::Input) return;
  m_backPressed = false;
  m_functionKeys = 0;
  m_events.clear();
  engine.Service<InputQueue>().TakeDue(engine.Time().frameCount, m_events);
  if (!m_events.empty()) {
    m_hadInput = true;
    m_lastInputTime = engine.Time().unscaledTime;
  }
  for (const InputEvent& event : m_events) Dispatch(engine, event);
}

void InputSystem::OnSceneUnload() {
  // Held pointers are dropped without up or exit calls; a focused receiver that still exists is
  // told it lost the focus.
  m_pointers.clear();
  Focus(nullptr);
}

void InputSystem::Dispatch(Engine& engine, const InputEvent& event) {
  switch (event.kind) {
    case InputKind::PointerDown:
      PointerDown(engine, event.pointer, event.position);
      break;
    case InputKind::PointerMove:
      PointerMove(engine, event.pointer, event.position);
      break;
    case InputKind::PointerUp:
      PointerUp(engine, event.pointer, event.position);
      break;
    case InputKind::Back:
      m_backPressed = true;
      break;
    case InputKind::Text:
      if (TextReceiver* receiver = FocusedReceiver()) receiver->OnTextInput(event.text);
      break;
    case InputKind::Backspace:
      if (TextReceiver* receiver = FocusedReceiver()) receiver->OnBackspace();
      break;
    case InputKind::Submit:
      if (TextReceiver* receiver = FocusedReceiver()) receiver->OnSubmit();
      break;
    case InputKind::FunctionKey:
      // Key 5 sets bit 5; the range keeps the shift inside the 32 bits, and bit 0 stays unused.
      if (event.key >= 1 && event.key <= 31) m_functionKeys |= 1u << event.key;
      break;
  }
}

std::vector<Node*> InputSystem::RaycastAll(Engine& engine, Vec2 screenPoint) {
  std::vector<UiCanvas*> canvases;
  UiCanvas::Collect(engine, canvases);
  m_hits.clear();
  const Screen& screen = engine.Service<Screen>();
  for (UiCanvas* canvas : canvases) {
    canvas->Layout(screen);  // what game code changed since the last frame counts
    canvas->Raycast(screenPoint, m_hits);
  }
  std::vector<Node*> nodes;
  nodes.reserve(m_hits.size());
  // Hits are gathered bottom to top, so reading them backwards puts the topmost first.
  for (auto it = m_hits.rbegin(); it != m_hits.rend(); ++it) nodes.push_back(&(*it)->GetNode());
  return nodes;
}

Node* InputSystem::TopHit(Engine& engine, Vec2 position) {
  const std::vector<Node*> hits = RaycastAll(engine, position);
  return hits.empty() ? nullptr : hits.front();
}

// The delta is measured from lastPosition, so moves and ups update that only after their events
// are made; a down sets it first and gets a zero delta.
PointerEvent InputSystem::MakeEvent(int pointer, const PointerState& state, Vec2 position) const {
  return {pointer, position, state.pressPosition, position - state.lastPosition, state.dragging};
}

void InputSystem::UpdateHover(PointerState& state, Node* hit, const PointerEvent& event) {
  std::vector<Handle<PointerHandler>> now;
  for (Node* n = hit; n; n = n->Parent())
    for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
      auto* handler = dynamic_cast<PointerHandler*>(n->ComponentAt(i));
      if (handler && handler->IsActiveAndEnabled() && (handler->Handles() & (kPointerEnter | kPointerExit)))
        now.emplace_back(handler);
    }
  // The new list is stored before any callback runs. Moving from a child to its sibling under one
  // parent leaves the parent's handler in both lists, so it gets neither exit nor enter. Exits run
  // deepest first, enters outermost first.
  const std::vector<Handle<PointerHandler>> before = std::move(state.hovered);
  state.hovered = now;
  for (const auto& old : before)
    if (std::find(now.begin(), now.end(), old) == now.end())
      if (PointerHandler* handler = Live(old)) handler->OnPointerExit(event);
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (std::find(before.begin(), before.end(), *it) == before.end())
      if (PointerHandler* handler = Live(*it)) handler->OnPointerEnter(event);
}

void InputSystem::PointerDown(Engine& engine, int pointer, Vec2 position) {
  // A second down without an up ends the earlier press at its last position. For a finger that
  // erases the entry, so the reference below is taken afterwards.
  if (m_pointers[pointer].down) PointerUp(engine, pointer, m_pointers[pointer].lastPosition);
  PointerState& state = m_pointers[pointer];
  state.down = true;
  state.dragging = false;
  state.eligibleForClick = true;
  state.pressPosition = position;
  state.lastPosition = position;
  Node* hit = TopHit(engine, position);
  const PointerEvent event = MakeEvent(pointer, state, position);
  UpdateHover(state, hit, event);

  PointerHandler* press = FindHandler(hit, kPointerDown | kPointerUp | kPointerClick);
  PointerHandler* drag = FindHandler(hit, kInitializeDrag | kBeginDrag | kDrag | kEndDrag);
  state.press = Handle<PointerHandler>(press);
  state.drag = Handle<PointerHandler>(drag);
  // A press anywhere but on the focused field ends its editing.
  if (m_focus.Get() && m_focus.Get() != press) Focus(nullptr);
  if (drag && (drag->Handles() & kInitializeDrag)) drag->OnInitializeDrag(event);
  if (PointerHandler* p = Live(state.press); p && (p->Handles() & kPointerDown)) p->OnPointerDown(event);
}

void InputSystem::PointerMove(Engine& engine, int pointer, Vec2 position) {
  // A finger that is not down does not exist; the mouse hovers.
  if (pointer != InputQueue::kMouse && !m_pointers.count(pointer)) return;
  PointerState& state = m_pointers[pointer];
  const PointerEvent hoverEvent = MakeEvent(pointer, state, position);
  UpdateHover(state, TopHit(engine, position), hoverEvent);
  if (state.down) {
    // Measured from the press, not the last move, so slow movement adds up. With a threshold of
    // 10, an offset of (6, 8) is exactly 10 and stays a click; (6, 9) becomes a drag.
    if (!state.dragging && Vec2::Distance(position, state.pressPosition) > m_dragThreshold) {
      state.dragging = true;
      // Lost for the rest of the press, even with no drag handler and even if the pointer comes
      // back.
      state.eligibleForClick = false;
      PointerHandler* drag = Live(state.drag);
      const PointerEvent begin = MakeEvent(pointer, state, position);
      // Another handler takes the drag: the pressed one is let go now.
      if (PointerHandler* press = Live(state.press); press && press != drag) {
        if (press->Handles() & kPointerUp) press->OnPointerUp(begin);
        // Forgotten so that PointerUp sends it no second up. A handler that takes both the press
        // and the drag keeps its press and gets its up at release.
        state.press.Reset();
      }
      if (drag && (drag->Handles() & kBeginDrag)) drag->OnBeginDrag(begin);
    }
    if (state.dragging)
      if (PointerHandler* drag = Live(state.drag); drag && (drag->Handles() & kDrag))
        drag->OnDrag(MakeEvent(pointer, state, position));
  }
  state.lastPosition = position;
}

void InputSystem::PointerUp(Engine& engine, int pointer, Vec2 position) {
  auto found = m_pointers.find(pointer);
  if (found == m_pointers.end() || !found->second.down) return;
  PointerState& state = found->second;
  Node* hit = TopHit(engine, position);
  const PointerEvent event = MakeEvent(pointer, state, position);
  if (PointerHandler* press = Live(state.press)) {
    if (press->Handles() & kPointerUp) press->OnPointerUp(event);
    // A click needs the release to lead to the same handler as the press, so letting go on another
    // child of a button still counts. Live is asked again because OnPointerUp may have disabled
    // it.
    if (state.eligibleForClick && (press->Handles() & kPointerClick) &&
        FindHandler(hit, kPointerDown | kPointerUp | kPointerClick) == press && Live(state.press))
      press->OnPointerClick(event);
  }
  if (state.dragging)
    if (PointerHandler* drag = Live(state.drag); drag && (drag->Handles() & kEndDrag)) drag->OnEndDrag(event);
  state.down = false;
  state.dragging = false;
  state.press.Reset();
  state.drag.Reset();
  state.lastPosition = position;
  // The mouse keeps its entry while up, so it goes on hovering and Position still answers.
  if (pointer == InputQueue::kMouse) {
    UpdateHover(state, hit, event);
  } else {
    UpdateHover(state, nullptr, event);  // a lifted finger leaves everything
    m_pointers.erase(pointer);
  }
}

void InputSystem::Focus(Component* receiver) {
  if (receiver && !dynamic_cast<TextReceiver*>(receiver)) receiver = nullptr;
  if (receiver == m_focus.Get()) return;
  if (TextReceiver* old = FocusedReceiver()) {
    // Cleared before the call, so the old receiver already finds itself without focus in
    // OnFocusChanged.
    m_focus.Reset();
    old->OnFocusChanged(false);
  }
  m_focus = Handle<Component>(receiver);
  if (TextReceiver* now = FocusedReceiver()) now->OnFocusChanged(true);
  if (Engine::HasCurrent()) Engine::Current().Service<InputQueue>().SetWantsText(receiver != nullptr);
}

TextReceiver* InputSystem::FocusedReceiver() const {
  Component* component = m_focus.Get();
  return component ? dynamic_cast<TextReceiver*>(component) : nullptr;
}

bool InputSystem::IsDown(int pointer) const {
  auto it = m_pointers.find(pointer);
  return it != m_pointers.end() && it->second.down;
}

Vec2 InputSystem::Position(int pointer) const {
  auto it = m_pointers.find(pointer);
  return it != m_pointers.end() ? it->second.lastPosition : Vec2{};
}

}  // namespace eng
