#include "engine/core/fixed_step.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

FixedStepClock::FixedStepClock(double step, int maxSteps)
    : m_step(step > 0.0 ? step : 1.0 / 120.0), m_maxSteps(maxSteps > 0 ? maxSteps : 1) {}

int FixedStepClock::Advance(double wallSeconds) {
  if (!(wallSeconds > 0.0) || !std::isfinite(wallSeconds)) return 0;
  m_accumulated += wallSeconds;
  // A frame of exactly one step must give one step, though the sum may fall a hair short.
  const double tolerance = m_step * 1e-6;
  const double due = std::floor((m_accumulated + tolerance) / m_step);
  if (due > m_maxSteps) {
    m_dropped += m_accumulated - m_maxSteps * m_step;
    m_accumulated = 0.0;
    return m_maxSteps;
  }
  const int steps = static_cast<int>(due);
  m_accumulated = std::max(0.0, m_accumulated - steps * m_step);
  return steps;
}

}  // namespace eng
