#pragma once
// Raw input on its way to the interface: pointer presses, moves and releases in screen points
// (reference units, bottom-left origin), the back key and typed text. A service. The window pushes what
// the player does; tests and the headless simulator schedule the same events for given steps. Either
// way the input system takes them at the start of a step and routes them the same way.
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"

namespace eng {

enum class InputKind { PointerDown, PointerMove, PointerUp, Back, Text, Backspace, Submit, FunctionKey };

struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  int pointer = 0;   // InputQueue::kMouse for the mouse, otherwise a finger
  Vec2 position;     // screen point
  std::string text;  // for Text
  int key = 0;       // for FunctionKey: 1 for F1 ... 12 for F12
};

class InputQueue : public System {
 public:
  // The mouse hovers (enter and exit follow it with no button down); fingers exist only while down.
  static constexpr int kMouse = -1;

  // For the next step.
  void Push(InputEvent event) { Schedule(0, std::move(event)); }
  // For engine step `step` (Clock::frameCount); a step already past means the next one.
  void Schedule(long long step, InputEvent event);
  void ScheduleDown(long long step, Vec2 screenPoint, int pointer = 0);
  void ScheduleMove(long long step, Vec2 screenPoint, int pointer = 0);
  void ScheduleUp(long long step, Vec2 screenPoint, int pointer = 0);
  // Down at `step`, up one step later at the same point.
  void ScheduleTap(long long step, Vec2 screenPoint, int pointer = 0);
  // Down at `step` on `from`, then one move per step in `moves` equal parts to `to`, then up on `to`
  // the step after the last move. Returns the step of the release.
  long long ScheduleDrag(long long step, Vec2 from, Vec2 to, int moves, int pointer = 0);
  void ScheduleBack(long long step);
  void ScheduleText(long long step, std::string text);
  void ScheduleFunctionKey(long long step, int key);

  // Moves the events due at `step` to `out`, in step order and, within a step, in the order given.
  void TakeDue(long long step, std::vector<InputEvent>& out);
  std::size_t Waiting() const { return m_events.size(); }

  // Set while a text field has the focus; the window turns the platform's text input on for it.
  bool WantsText() const { return m_wantsText; }
  void SetWantsText(bool wants) { m_wantsText = wants; }

 private:
  struct Timed {
    long long step;
    InputEvent event;
  };
  std::vector<Timed> m_events;  // kept sorted by step, insertion order within a step
  bool m_wantsText = false;
};

}  // namespace eng
