#include "engine/render/frame_pacer.hpp"

#include <algorithm>

namespace eng {

namespace {
// Presenting with vsync returns just after the display's refresh; a frame that comes due a hair
// later must not wait a whole refresh for it.
constexpr double kSlackFraction = 0.15;
// Half a second of still looks at 60 Hz, then a look every third interval.
constexpr int kStillLooks = 30;
constexpr int kStillSlowdown = 3;
}  // namespace

FramePacer::FramePacer(int framesPerSecond)
    : m_interval(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60)) {}

bool FramePacer::FrameDue(double now, bool stepped) const {
  return stepped && now + m_interval * kSlackFraction >= m_next;
}

void FramePacer::Checked(double now, bool drew) {
  m_stillLooks = drew ? 0 : m_stillLooks + 1;
  const double interval = m_stillLooks >= kStillLooks ? m_interval * kStillSlowdown : m_interval;
  // Paced from the last due time, so a steady loop keeps the display's rate; after a pause the
  // next look is one interval from now.
  m_next = std::max(m_next + interval, now + interval * (1.0 - kSlackFraction));
  m_lastLook = now;
}

void FramePacer::Wake() {
  m_stillLooks = 0;
  m_next = std::min(m_next, m_lastLook + m_interval);
}

double FramePacer::SleepFor(double now, double untilStep) const {
  const double untilLook = m_next - m_interval * kSlackFraction - now;
  return std::max({0.0, untilStep, untilLook});
}

}  // namespace eng
