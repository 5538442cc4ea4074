// A pooled pop effect bursts where it was placed, not where the pool handed it out.
#include "bubbles/pooled_effect.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/particle_burst.hpp"

namespace {

TEST(PooledEffect, SparksStartWhereTheEffectWasPlaced) {
  eng::Engine engine;
  eng::Pools().CreatePool("Sparks", 2, [](eng::Node& root) {
    root.AddComponent<eng::ParticleBurst>()->Settings().count = 5;
    root.AddComponent<PooledEffect>();
  });
  eng::Node* board = engine.CreateNode("Board");
  board->SetLocalPosition({100.0f, 200.0f});
  eng::Node* effect = eng::Pools().Spawn("Sparks", board);
  ASSERT_NE(effect, nullptr);
  effect->SetLocalPosition({30.0f, -40.0f});  // as a popping bubble places it
  engine.Step();
  const auto& particles = effect->GetComponent<eng::ParticleBurst>()->Particles();
  ASSERT_EQ(particles.size(), 5u);
  for (const eng::Particle& p : particles) {
    EXPECT_NEAR(p.position.x, 130.0f, 5.0f);
    EXPECT_NEAR(p.position.y, 160.0f, 5.0f);
  }
}

}  // namespace
