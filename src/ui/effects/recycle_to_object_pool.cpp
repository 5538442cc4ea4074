#include "ui/effects/recycle_to_object_pool.hpp"

#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/routine/routine_system.hpp"

void RecycleToObjectPool::OnEnable() {
  // Recycling cancels this call, so a copy put back early never comes back out half-way.
  eng::Invoke(*this, "Recycle", time, [this] { eng::Recycle(GetNode()); });
}
