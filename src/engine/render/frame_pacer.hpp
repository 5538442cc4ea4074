#pragma once
// When the windowed loop draws and how long it sleeps. Steps run on the wall clock, 120 for each
// second; a frame is looked at only after a step ran (nothing on screen moves between steps) or
// when the window lost its pixels, and at most at the display's rate, whether or not presenting
// waits for the display. In between the loop sleeps until the next step is due and the next look
// is allowed: a step's effect cannot be shown before that look anyway, so the steps due by then
// run together, and a still screen wakes at the display's rate instead of the step rate.
// After half a second of still frames it is looked at a third as often, until a frame changes or
// the player does something (Wake): what a touch changes still shows at the display's rate; a
// change nobody caused (a timer) may show one look, at most 50 ms, later.
namespace eng {

class FramePacer {
 public:
  // Frames per second at most (the display's rate); 0 or less counts as 60.
  explicit FramePacer(int framesPerSecond);

  double FrameInterval() const { return m_interval; }
  // Whether to look at the frame at `now` (seconds on any steady clock).
  bool FrameDue(double now, bool stepped) const;
  // The frame was looked at at `now`, and drawn when it had changed.
  void Checked(double now, bool drew);
  // The player did something (or the window needs drawing): back to the display's rate at once.
  void Wake();
  // How long the loop may sleep at `now`, with `untilStep` seconds left until the next step is due
  // (an event ends the sleep sooner).
  double SleepFor(double now, double untilStep) const;

 private:
  double m_interval;
  double m_next = 0.0;  // earliest time of the next look
  double m_lastLook = 0.0;
  int m_stillLooks = 0;  // looks in a row that found the frame unchanged
};

}  // namespace eng
