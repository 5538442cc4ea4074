#include "bubbles/pooled_effect.hpp"

#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/routine/routine_system.hpp"

void PooledEffect::OnSpawn() {
  // A new life: no sparks left over, and no tint left by the bubble that last used it.
  if (auto* burst = GetNode().GetComponent<eng::ParticleBurst>()) {
    burst->Clear();
    burst->Settings().startColor = eng::Color::White();
  }
  eng::StartRoutine(*this, BurstWherePlaced());
  eng::Invoke(*this, "Recycle", lifetime, [this] { eng::Recycle(GetNode()); });
}

eng::Routine PooledEffect::BurstWherePlaced() {
  // Whoever took the effect places it after taking it; the sparks start from there, at the end
  // of the step, not from wherever the pool handed it out.
  co_await eng::EndOfFrame();
  if (auto* burst = GetNode().GetComponent<eng::ParticleBurst>()) burst->Play();
}
