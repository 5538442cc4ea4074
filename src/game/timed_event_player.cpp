#include "game/timed_event_player.hpp"

#include <algorithm>
#include <optional>
#include <variant>

namespace {
// Times are whole steps of 1/120 s added to a clock of doubles; this keeps one from slipping to
// the next step.
constexpr double kEpsilon = 1.0e-4;

std::optional<float> TimeOf(const GameEvent& event) {
  return std::visit(
      [](const auto& e) -> std::optional<float> {
        if constexpr (requires { e.time; })
          return e.time;
        else
          return std::nullopt;
      },
      event);
}
}  // namespace

TimedEventPlayer::TimedEventPlayer(EventStream& rules)
    : m_listening(rules.Subscribe([this](const GameEvent& event) {
        const std::optional<float> time = TimeOf(event);
        const double after = m_events.empty() ? m_clock : m_events.back().due;
        // Never before what came first: the order of the rules is the order shown.
        const double due = time ? std::max(after, m_clock + static_cast<double>(*time)) : after;
        m_events.push_back({event, due});
      })) {}

bool TimedEventPlayer::IsEnd(const GameEvent& event) {
  return std::holds_alternative<events::Won>(event) || std::holds_alternative<events::Lost>(event);
}

void TimedEventPlayer::StartClock(double now) { m_clock = now; }

void TimedEventPlayer::Play(double now, const std::function<void(const GameEvent&)>& show) {
  while (!m_events.empty() && m_events.front().due <= now + kEpsilon) {
    if (IsEnd(m_events.front().event) && !m_endReleased) return;
    const GameEvent event = std::move(m_events.front().event);
    m_events.pop_front();
    show(event);
  }
}

bool TimedEventPlayer::Idle() const {
  return m_events.empty() || (m_events.size() == 1 && IsEnd(m_events.front().event) && !m_endReleased);
}
