#pragma once
// The timings behind --stats: how long each step and each drawn frame took, how many frames were
// drawn in each second of the run, and how long the program took to show its first frame. Printed
// once at exit, so anyone can read what a run cost.
#include <string>
#include <vector>

class FrameStats {
 public:
  void AddStep(double seconds) { m_steps.push_back(static_cast<float>(seconds)); }
  // A frame drawn at `runSeconds` (since the program started) that took `drawSeconds`.
  void AddFrame(double runSeconds, double drawSeconds);
  // Counts the seconds up to `runSeconds` in which no frame was drawn, so idle time shows.
  void EndRun(double runSeconds);

  // The lines printed at exit, one per measure, each ending in a newline.
  std::string Report() const;

 private:
  std::vector<float> m_steps;    // seconds
  std::vector<float> m_draws;    // seconds
  std::vector<int> m_perSecond;  // frames drawn in each whole second since the first frame
  double m_firstFrame = -1.0;    // run seconds
  double m_end = 0.0;
};
