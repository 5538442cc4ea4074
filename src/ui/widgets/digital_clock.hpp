#pragma once
// A count-down shown as "mm:ss" or as seconds alone, each number with at least as many digits as
// the format has zeros ("00": 01:05; "0": 1:5). Every frame takes the frame time off first and then
// draws, so a 10 s clock shows 9 on its first frame; the end callback runs on the first frame that
// finds the time already below zero, one frame after the display read 0.
#include <functional>
#include <string>

#include "engine/core/component.hpp"

namespace eng {
class Label;
}

class DigitalClock : public eng::Component {
 public:
  eng::Label* txtTimer = nullptr;
  float timeCount = 0.0f;  // seconds left; set before Activate
  int min = 0;
  int sec = 0;
  std::function<void()> milestoneCallbacks;
  std::string timeFormat = "00";
  std::string timeString;
  bool isSingleUnit = false;
  bool IsRunning() const { return m_running; }

  void Activate(const std::string& format, bool singleUnit, std::function<void()> callback);
  void Pause() { m_running = false; }
  void Stop();
  // `value` with at least as many digits as `format` has zeros.
  static std::string Format(int value, const std::string& format);

 protected:
  void Update(float deltaTime) override;

 private:
  void Draw();
  bool m_running = false;
};
