#include "bubbles/pooled_effect.hpp"

#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/routine/routine_system.hpp"

void PooledEffect::OnSpawn() {
  if (auto* burst = GetNode().GetComponent<eng::ParticleBurst>()) burst->Clear();
  eng::StartRoutine(*this, BurstWherePlaced());
  eng::Invoke(*this, "Recycle", lifetime, [this] { eng::Recycle(GetNode()); });
}

eng::Routine PooledEffect::BurstWherePlaced() {
  // Whoever took the effect places it after taking it; the sparks start from there, at the end
  // of the step, not from wherever the pool handed it out.
  co_await eng::EndOfFrame();
  if (auto* burst = GetNode().GetComponent<eng::ParticleBurst>()) burst->Play();
}
