/*
 * Keeps input events in a vector sorted by step and hands over the ones that have come due. The
 * scheduling methods all end in the one insertion in Schedule, and TakeDue cuts the due events off
 * the front.
 */
#include "engine/render/input_queue.hpp"

#include <algorithm>

namespace eng {

void InputQueue::Schedule(long long step, InputEvent event) {
  // Finds the place behind events of the same step, which keeps their order: with steps 3, 5, 5, 8
  // waiting, a new 5 goes in just before the 8.
  auto at = std::upper_bound(m_events.begin(), m_events.end(), step,
                             [](long long s, const Timed& timed) { return s < timed.step; });
  m_events.insert(at, Timed{step, std::move(event)});
}

void InputQueue::ScheduleDown(long long step, Vec2 screenPoint, int pointer) {
  Schedule(step, {InputKind::PointerDown, pointer, screenPoint, {}});
}

void InputQueue::ScheduleMove(long long step, Vec2 screenPoint, int pointer) {
  Schedule(step, {InputKind::PointerMove, pointer, screenPoint, {}});
}

void InputQueue::ScheduleUp(long long step, Vec2 screenPoint, int pointer) {
  Schedule(step, {InputKind::PointerUp, pointer, screenPoint, {}});
}

void InputQueue::ScheduleTap(long long step, Vec2 screenPoint, int pointer) {
  ScheduleDown(step, screenPoint, pointer);
  ScheduleUp(step + 1, screenPoint, pointer);
}

long long InputQueue::ScheduleDrag(long long step, Vec2 from, Vec2 to, int moves, int pointer) {
  // At least one move, which also keeps the division below from having a zero divisor.
  moves = std::max(moves, 1);
  ScheduleDown(step, from, pointer);
  for (int i = 1; i <= moves; ++i)
    ScheduleMove(step + i, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moves)), pointer);
  ScheduleUp(step + moves + 1, to, pointer);
  // From step 10 with 4 moves: down at 10, moves at 11 to 14, up at 15.
  return step + moves + 1;
}

void InputQueue::ScheduleBack(long long step) { Schedule(step, {InputKind::Back, 0, {}, {}}); }

void InputQueue::ScheduleText(long long step, std::string text) {
  Schedule(step, {InputKind::Text, 0, {}, std::move(text)});
}

void InputQueue::ScheduleFunctionKey(long long step, int key) {
  Schedule(step, {InputKind::FunctionKey, 0, {}, {}, key});
}

// Takes everything up to and including `step`, so events scheduled for a past step come out too,
// ahead of the current ones. Appends to `out` without clearing it.
void InputQueue::TakeDue(long long step, std::vector<InputEvent>& out) {
  auto end = std::upper_bound(m_events.begin(), m_events.end(), step,
                              [](long long s, const Timed& timed) { return s < timed.step; });
  for (auto it = m_events.begin(); it != end; ++it) out.push_back(std::move(it->event));
  m_events.erase(m_events.begin(), end);
}

}  // namespace eng
