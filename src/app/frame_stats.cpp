/*
 * Collects step and frame timings during a run and reduces them to medians and extremes at its
 * end. EndRun must come before Report: until then the end time is 0 and the per-second line is
 * left out.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Works on a copy because nth_element reorders it. The list must not be empty; an even count gives
// the upper middle, so 1, 2, 3, 4 gives 3.
template <class T>
T Median(std::vector<T> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Milliseconds with `decimals` places.
std::string Ms(double seconds, int decimals = 3) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, seconds * 1e3);
  return text;
}

}  // namespace

void FrameStats::AddFrame(double runSeconds, double drawSeconds) {
  m_draws.push_back(static_cast<float>(drawSeconds));
  if (m_firstFrame < 0.0) m_firstFrame = runSeconds;
  const auto second = static_cast<std::size_t>(std::max(0.0, runSeconds - m_firstFrame));
  // A frame 2.7 s after the first counts in entry 2; skipped seconds are filled with 0.
  if (m_perSecond.size() <= second) m_perSecond.resize(second + 1, 0);
  ++m_perSecond[second];
}

void FrameStats::EndRun(double runSeconds) { m_end = runSeconds; }

std::string FrameStats::Report() const {
  std::string out;
  if (!m_steps.empty())
    out += "stats: steps " + std::to_string(m_steps.size()) + ", step time median " + Ms(Median(m_steps)) +
           " ms, worst " + Ms(*std::max_element(m_steps.begin(), m_steps.end())) + " ms\n";
  if (m_draws.empty()) return out + "stats: no frame drawn\n";
  out += "stats: frames drawn " + std::to_string(m_draws.size()) + ", draw time median " +
         Ms(Median(m_draws)) + " ms, worst " + Ms(*std::max_element(m_draws.begin(), m_draws.end())) +
         " ms\n";
  out += "stats: first frame shown " + Ms(m_firstFrame, 1) + " ms after start\n";
  // Only whole seconds count: the last, partial one would read as a slow second.
  std::vector<int> whole = m_perSecond;
  // Cuts or pads: an end 5.4 s after the first frame leaves 5 entries, with idle seconds at 0.
  whole.resize(static_cast<std::size_t>(std::max(0.0, m_end - m_firstFrame)), 0);
  if (whole.empty()) return out;
  out += "stats: frames drawn per second over " + std::to_string(whole.size()) + " s: median " +
         std::to_string(Median(whole)) + ", worst " +
         std::to_string(*std::min_element(whole.begin(), whole.end())) + "\n";
  return out;
}
