#pragma once
// When the windowed loop draws and how long it sleeps. Steps run on the wall clock, 120 for each
// second; a frame is looked at only after a step ran (nothing on screen moves between steps) or
// when the window lost its pixels, and at most at the display's rate, whether or not presenting
// waits for the display. In between the loop sleeps until the next step is due and the next look
// is allowed: a step's effect cannot be shown before that look anyway, so the steps due by then
// run together, and a still screen wakes at the display's rate instead of the step rate.
namespace eng {

class FramePacer {
 public:
  // Frames per second at most (the display's rate); 0 or less counts as 60.
  explicit FramePacer(int framesPerSecond);

  double FrameInterval() const { return m_interval; }
  // Whether to look at the frame at `now` (seconds on any steady clock).
  bool FrameDue(double now, bool stepped) const;
  // The frame was looked at (and drawn if it changed) at `now`: the next look is one interval on.
  void Checked(double now);
  // How long the loop may sleep at `now`, with `untilStep` seconds left until the next step is due
  // (an event ends the sleep sooner).
  double SleepFor(double now, double untilStep) const;

 private:
  double m_interval;
  double m_next = 0.0;  // earliest time of the next frame
};

}  // namespace eng
