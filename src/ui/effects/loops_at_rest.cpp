#include "ui/effects/loops_at_rest.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/input_system.hpp"

void LoopsAtRest::Update(eng::Engine& engine) {
  const auto& input = engine.Service<eng::InputSystem>();
  const bool rest = !input.HadInput() || engine.Time().unscaledTime - input.LastInputTime() > kRestAfter;
  if (rest == m_resting) return;
  m_resting = rest;
  for (eng::TweenHandle& tween : m_tweens) {
    if (rest)
      tween.Pause();
    else
      tween.Play();
  }
}
