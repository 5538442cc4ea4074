#pragma once
// The frame-time overlay: F3 shows or hides, at the top left of the screen in small dark blue
// letters, the time between the frames the player sees, smoothed, and the frames a second it
// makes ("16.7 ms (60 fps)"). It lives for the whole run on a canvas above every other. Its text
// changes only when a frame was shown, so it does not keep a still screen drawing.
#include <string>

#include "engine/core/component.hpp"

namespace eng {
class Engine;
class Label;
}  // namespace eng

class FPSDisplay : public eng::Component {
 public:
  static constexpr int kToggleKey = 3;  // F3
  static constexpr float kSmoothing = 0.1f;

  eng::Label* label = nullptr;
  float deltaTime = 0.0f;  // seconds, smoothed

  bool Shown() const;
  void SetShown(bool shown);
  // "{ms with one decimal} ms ({fps, whole} fps)".
  static std::string Text(float seconds);

 protected:
  void Update(float deltaTime) override;

 private:
  long long m_framesSeen = 0;
};

// Builds the overlay, hidden, on its own canvas kept across scenes.
FPSDisplay& AddFpsDisplay(eng::Engine& engine);
