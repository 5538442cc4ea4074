#pragma once
// The windowed loop's accumulator: it is fed the wall time that passed between two frames and
// says how many fixed logic steps (Clock::kStep each) are due before the next render. A long
// stall (a breakpoint, a window drag) runs at most `maxSteps` steps and drops the rest, so the
// game slows down instead of spiralling. Headless runs do not use it: they step as fast as they can.
namespace eng {

class FixedStepClock {
 public:
  explicit FixedStepClock(double step = 1.0 / 120.0, int maxSteps = 8);

  // Adds `wallSeconds` (negative or not-a-number counts as nothing) and returns the steps due.
  int Advance(double wallSeconds);
  // How far the time left over is into the next step, in [0, 1): for render interpolation.
  double Alpha() const { return m_accumulated / m_step; }
  double Leftover() const { return m_accumulated; }
  // Seconds thrown away by the catch-up cap since construction (for a debug overlay).
  double Dropped() const { return m_dropped; }
  void Reset() { m_accumulated = 0.0; }

 private:
  double m_step;
  int m_maxSteps;
  double m_accumulated = 0.0;
  double m_dropped = 0.0;
};

}  // namespace eng
