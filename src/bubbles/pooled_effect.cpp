#include "bubbles/pooled_effect.hpp"

#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/routine/routine_system.hpp"

void PooledEffect::OnSpawn() {
  if (auto* burst = GetNode().GetComponent<eng::ParticleBurst>()) {
    burst->Clear();
    burst->Play();
  }
  eng::Invoke(*this, "Recycle", lifetime, [this] { eng::Recycle(GetNode()); });
}
