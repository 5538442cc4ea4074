#pragma once
// The pools of a scene's effect objects, declared in one list: each entry names a pool, says how
// to build one copy (the template), how many to make ready and where spawned copies go. When it
// wakes it makes every pool and takes each copy out once and back, so the copies have woken
// before play needs them; no warm-up copy is ever drawn. Copies return to their pools through
// their own recycling components (RecycleToObjectPool, EffectCallback).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/pool/pool_system.hpp"

struct PoolAndInstantiate {
  int size = 1;
  std::string name;                // the pool's name, which spawns ask for
  eng::PoolSystem::Builder build;  // fills one fresh copy
  eng::Node* parent = nullptr;     // where spawned copies go; the scene's root when null
};

class ObjectPoolManager : public eng::Component {
 public:
  // The manager of the scene that is playing; null when it has none.
  static ObjectPoolManager* Instance() { return s_instance; }

  std::vector<PoolAndInstantiate> lstPool;

  // A copy of `name` under its entry's parent at `localPosition`; null (with a log line) for a
  // name the list does not hold.
  eng::Node* Spawn(std::string_view name, eng::Vec2 localPosition);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline ObjectPoolManager* s_instance = nullptr;
};
