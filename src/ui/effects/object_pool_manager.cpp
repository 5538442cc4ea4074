#include "ui/effects/object_pool_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"

void ObjectPoolManager::Awake() {
  s_instance = this;
  eng::PoolSystem& pools = eng::Pools();
  for (const PoolAndInstantiate& entry : lstPool) {
    if (entry.size < 1 || !entry.build) {
      eng::Log::Warning("effect pool \"" + entry.name + "\" has no template or no size; not made");
      continue;
    }
    if (!pools.HasPool(entry.name)) pools.CreatePool(entry.name, entry.size, entry.build);
    // Out under their parent and straight back, in the same step: each copy wakes once where it
    // will play, and none is on screen when the frame is drawn.
    std::vector<eng::Node*> warm;
    for (int i = 0; i < entry.size; ++i)
      if (eng::Node* copy = pools.Spawn(entry.name, entry.parent)) warm.push_back(copy);
    for (eng::Node* copy : warm) pools.Recycle(*copy);
  }
}

void ObjectPoolManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

eng::Node* ObjectPoolManager::Spawn(std::string_view name, eng::Vec2 localPosition) {
  for (const PoolAndInstantiate& entry : lstPool)
    if (entry.name == name) return eng::Pools().Spawn(name, entry.parent, localPosition);
  eng::Log::Warning("no effect pool \"" + std::string(name) + "\"");
  return nullptr;
}
