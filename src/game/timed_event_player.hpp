#pragma once
// Plays the rules' events to the scene when they are to be seen. The rules decide a shot whole
// as it is fired and say when each of its outcomes shows (`time`, seconds from the shot's
// release); this holds them and hands them on, in order, once the scene's clock reaches their
// time, so the board, the HUD and the sounds simply act on what they hear. An event without a
// time goes right after those before it. The end of the level (Won, Lost) waits until the scene
// has shown it.
#include <deque>
#include <functional>

#include "rules/event_stream.hpp"

class TimedEventPlayer {
 public:
  explicit TimedEventPlayer(EventStream& rules);
  TimedEventPlayer(const TimedEventPlayer&) = delete;
  TimedEventPlayer& operator=(const TimedEventPlayer&) = delete;

  // The moment the times of the events that follow count from (a shot's release, the sum-up's
  // start), in seconds of the scene's clock.
  void StartClock(double now);
  // Hands on, in order, every held event due by `now`.
  void Play(double now, const std::function<void(const GameEvent&)>& show);
  // The end may be heard from now on.
  void ReleaseEnd() { m_endReleased = true; }
  // Nothing is held but an end not released yet.
  bool Idle() const;
  // When the last event held is due (the clock's start when none is).
  double LastDue() const { return m_events.empty() ? m_clock : m_events.back().due; }

 private:
  struct Held {
    GameEvent event;
    double due = 0.0;
  };
  static bool IsEnd(const GameEvent& event);

  std::deque<Held> m_events;
  double m_clock = 0.0;
  bool m_endReleased = false;
  EventStream::Subscription m_listening;
};
