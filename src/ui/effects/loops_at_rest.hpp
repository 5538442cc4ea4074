#pragma once
// Endless decorative loops (a nodding marker, a dangling spider) play while the player is there
// and pause where they are while the player is away (eng::InputSystem::PlayerAway: before the
// run's first input, and from 8 s after the last one), so a screen left alone is still and costs
// no drawing; the next touch sets them going again.
#include <vector>

#include "engine/tween/tween.hpp"

namespace eng {
class Engine;
}

class LoopsAtRest {
 public:
  // A loop added while the player is away starts resting at once.
  void Add(eng::TweenHandle tween) {
    if (m_resting) tween.Pause();
    m_tweens.push_back(tween);
  }
  void Clear() { m_tweens.clear(); }
  // Once a step, from the owner's Update.
  void Update(eng::Engine& engine);
  bool Resting() const { return m_resting; }

 private:
  std::vector<eng::TweenHandle> m_tweens;
  bool m_resting = false;
};
