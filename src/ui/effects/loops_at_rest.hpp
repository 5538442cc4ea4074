#pragma once
// Endless decorative loops (a nodding marker, a dangling spider) play while the player is there
// and rest while nobody touches the screen: before the first input of the run, and from
// kRestAfter seconds after the last one, they pause where they are, so a screen left alone is
// still and costs no drawing; the next touch sets them going again.
#include <vector>

#include "engine/tween/tween.hpp"
#include "ui/effects/rest_after.hpp"

namespace eng {
class Engine;
}

class LoopsAtRest {
 public:
  static constexpr double kRestAfter = kLoopsRestAfter;

  void Add(eng::TweenHandle tween) { m_tweens.push_back(tween); }
  void Clear() { m_tweens.clear(); }
  // Once a step, from the owner's Update.
  void Update(eng::Engine& engine);
  bool Resting() const { return m_resting; }

 private:
  std::vector<eng::TweenHandle> m_tweens;
  bool m_resting = false;
};
