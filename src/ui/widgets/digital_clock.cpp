/*
 * Counts seconds down each frame while running and writes them to a label. Set the time first,
 * then call Activate; running out calls the callback, while Stop shows zero without it.
 */
#include "ui/widgets/digital_clock.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"

std::string DigitalClock::Format(int value, const std::string& format) {
  const auto width = static_cast<std::size_t>(std::count(format.begin(), format.end(), '0'));
  std::string digits = std::to_string(std::max(value, 0));
  // Pads but never cuts: with "00", 5 gives "05" and 123 stays "123".
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

void DigitalClock::Activate(const std::string& format, bool singleUnit, std::function<void()> callback) {
  timeFormat = format;
  milestoneCallbacks = std::move(callback);
  isSingleUnit = singleUnit;
  if (!txtTimer) txtTimer = GetNode().GetComponent<eng::Label>();
  m_running = true;
}

void DigitalClock::Stop() {
  timeCount = 0.0f;
  Draw();
  m_running = false;
}

void DigitalClock::Update(float deltaTime) {
  if (!m_running) return;
  if (timeCount < 0.0f) {
    // Settled before the callback, which therefore finds the clock stopped at 0.
    timeCount = 0.0f;
    m_running = false;
    if (milestoneCallbacks) milestoneCallbacks();
    return;
  }
  timeCount -= deltaTime;
  Draw();
}

void DigitalClock::Draw() {
  const float left = std::max(timeCount, 0.0f);
  min = static_cast<int>(left / 60.0f);
  // Fractions are cut off: 65.9 s left gives 1 and 5.
  sec = static_cast<int>(std::fmod(left, 60.0f));
  timeString =
      isSingleUnit ? Format(sec, timeFormat) : Format(min, timeFormat) + ":" + Format(sec, timeFormat);
  if (txtTimer) txtTimer->SetText(timeString);
}
