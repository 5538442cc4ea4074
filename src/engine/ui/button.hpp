#pragma once
// A press button: runs its press actions on a click (down and up on it, no drag) while interactable
// (its own flag and every enclosing fade group's), and shrinks a little while held as feedback. The
// game's own press animations listen to the down and up notifications.
#include <functional>
#include <vector>

#include "engine/ui/pointer_handler.hpp"

namespace eng {

class Button : public PointerHandler {
 public:
  Button() : PointerHandler(kPointerDown | kPointerUp | kPointerClick) {}

  void AddListener(std::function<void()> action) { m_actions.push_back(std::move(action)); }
  void RemoveAllListeners() { m_actions.clear(); }
  std::size_t ListenerCount() const { return m_actions.size(); }
  void OnDown(std::function<void()> callback) { m_onDown = std::move(callback); }
  void OnUp(std::function<void()> callback) { m_onUp = std::move(callback); }

  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool interactable) { m_interactable = interactable; }
  // Whether presses do anything now.
  bool IsInteractable() const;
  // Scale of the node while held, relative to its scale at the press; 1 turns the feedback off.
  void SetPressScale(float scale) { m_pressScale = scale; }
  bool IsHeld() const { return m_held; }

  // Runs the press actions as a click would (when interactable).
  void Press();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnDisable() override;

 private:
  void Release();

  std::vector<std::function<void()>> m_actions;
  std::function<void()> m_onDown;
  std::function<void()> m_onUp;
  bool m_interactable = true;
  float m_pressScale = 0.95f;
  bool m_held = false;
  Vec2 m_restScale{1, 1};
};

}  // namespace eng
