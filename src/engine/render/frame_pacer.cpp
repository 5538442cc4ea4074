#include "engine/render/frame_pacer.hpp"

#include <algorithm>

namespace eng {

namespace {
// Presenting with vsync returns just after the display's refresh; a frame that comes due a hair
// later must not wait a whole refresh for it.
constexpr double kSlackFraction = 0.15;
}  // namespace

FramePacer::FramePacer(int framesPerSecond)
    : m_interval(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60)) {}

bool FramePacer::FrameDue(double now, bool stepped) const {
  return stepped && now + m_interval * kSlackFraction >= m_next;
}

void FramePacer::Checked(double now) {
  // Paced from the last due time, so a steady loop keeps the display's rate; after a pause the
  // next frame is one interval from now.
  m_next = std::max(m_next + m_interval, now + m_interval * (1.0 - kSlackFraction));
}

double FramePacer::SleepFor(double now, double untilStep) const {
  const double untilLook = m_next - m_interval * kSlackFraction - now;
  return std::max({0.0, untilStep, untilLook});
}

}  // namespace eng
