#pragma once
// When the frames a player sees were shown, for the frame-time overlay: the main loop reports
// each frame it presents (seconds on its own clock), readers take the interval between the last
// two. A service; runs that show no frame leave it empty.
#include "engine/core/engine.hpp"

namespace eng {

class FrameTimes : public System {
 public:
  void Shown(double seconds) {
    if (m_count > 0) m_interval = seconds - m_last;
    m_last = seconds;
    ++m_count;
  }
  long long ShownCount() const { return m_count; }
  // Seconds between the last two frames shown; 0 until two were.
  double LastInterval() const { return m_interval; }

 private:
  long long m_count = 0;
  double m_last = 0.0;
  double m_interval = 0.0;
};

}  // namespace eng
