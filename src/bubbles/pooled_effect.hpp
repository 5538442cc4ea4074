#pragma once
// A pooled one-shot effect (the pop sparks, "SparkExplosion2D"): it plays its particle burst each
// time it is taken from its pool and returns itself once the particles have died out.
#include "engine/core/component.hpp"
#include "engine/pool/poolable.hpp"
#include "engine/routine/routine.hpp"

class PooledEffect : public eng::Component, public eng::Poolable {
 public:
  float lifetime = 0.6f;

  void OnSpawn() override;

 private:
  eng::Routine BurstWherePlaced();
};
