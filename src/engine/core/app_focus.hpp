#pragma once
// Whether the game is in the background, as the platform tells it: on a phone the app was sent
// away; on the desktop its window was minimised or hidden. A window that merely loses the
// keyboard focus (another window clicked, a menu opened) is still in front of the player and
// does not count. The windowed loop sets it; game objects read it every step.
#include "engine/core/engine.hpp"

namespace eng {

class AppFocus : public System {
 public:
  bool InBackground() const { return m_background; }
  void SetBackground(bool background) { m_background = background; }

 private:
  bool m_background = false;
};

}  // namespace eng
