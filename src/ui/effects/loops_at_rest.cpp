/*
 * Pauses and resumes a set of tweens together.
 */
#include "ui/effects/loops_at_rest.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/input_system.hpp"

void LoopsAtRest::Update(eng::Engine& engine) {
  const bool rest = engine.Service<eng::InputSystem>().PlayerAway(engine.Time().unscaledTime);
  // Tweens are touched only when the state flips; Add handles those that join during a rest.
  if (rest == m_resting) return;
  m_resting = rest;
  for (eng::TweenHandle& tween : m_tweens) {
    if (rest)
      tween.Pause();
    else
      tween.Play();
  }
}
