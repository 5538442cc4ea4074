/*
 * Runs particle bursts in a stepped engine and checks their motion, lifetime, delay and drawing.
 * MakeBurst supplies fixed settings and a seed; a test may adjust them before Play, then advances
 * the engine and reads Particles back. The step counts rest on 120 steps a second, so 36 steps are
 * 0.3 s.
 */
#include "engine/render/particle_burst.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "render_fixture.hpp"

namespace eng {
namespace {

ParticleBurst* MakeBurst(Engine& engine, std::uint64_t seed) {
  Node* node = engine.CreateNode("Burst");
  node->SetLocalPosition({100, 50});
  auto* burst = node->AddComponent<ParticleBurst>();
  burst->SetSeed(seed);
  ParticleSettings& s = burst->Settings();
  s.count = 30;
  s.speedMin = 50;
  s.speedMax = 150;
  s.lifetimeMin = 0.4f;
  s.lifetimeMax = 0.8f;
  s.gravity = {0, -500};
  return burst;
}

// Floats are compared exactly, because equal seeds must repeat the same arithmetic and not merely
// come close.
bool SameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].size != b[i].size)
      return false;
  return true;
}

TEST(ParticleBurst, SeedDecidesEveryParticle) {
  Engine e1, e2, e3;
  ParticleBurst* a = MakeBurst(e1, 42);
  ParticleBurst* b = MakeBurst(e2, 42);
  ParticleBurst* c = MakeBurst(e3, 43);
  for (ParticleBurst* burst : {a, b, c}) burst->Play();
  // 20 steps are about 0.17 s, under the shortest life of 0.4 s, so all 30 particles are still
  // there to compare.
  e1.Steps(20);
  e2.Steps(20);
  e3.Steps(20);
  ASSERT_EQ(a->Particles().size(), 30u);
  EXPECT_TRUE(SameParticles(a->Particles(), b->Particles()));
  EXPECT_FALSE(SameParticles(a->Particles(), c->Particles()));
}

TEST(ParticleBurst, ThrownFromTheNodeFallAndFadeThenEnd) {
  Engine engine;
  ParticleBurst* burst = MakeBurst(engine, 1);
  burst->Settings().direction = 90;
  burst->Settings().spread = 60;  // upwards, within 30 degrees of vertical
  burst->Play();
  ASSERT_EQ(burst->Particles().size(), 30u);
  for (const Particle& p : burst->Particles()) {
    EXPECT_EQ(p.position, Vec2(100, 50));
    // The cosine of 30 degrees is about 0.866, so 0.85 leaves a little room for rounding.
    EXPECT_GT(p.velocity.y, p.velocity.Length() * 0.85f);
    EXPECT_GE(p.lifetime, 0.4f);
    EXPECT_LE(p.lifetime, 0.8f);
  }
  const std::vector<Particle> start = burst->Particles();
  burst->GetNode().SetLocalPosition({-500, -500});  // world space: particles stay where they were thrown
  engine.Steps(36);                                 // 0.3 s
  // At 0.3 s no particle has reached the 0.4 s minimum life, so the indices still match the copy.
  for (std::size_t i = 0; i < start.size(); ++i) {
    const Particle& p = burst->Particles()[i];
    EXPECT_NEAR(p.velocity.y, start[i].velocity.y - 500 * 0.3f, 1e-2);
    // The slowest climb ends near 50 + 43 * 0.3 - 22.5 = 40; following the node would have put it
    // far below zero.
    EXPECT_GT(p.position.y, 0.0f);
    EXPECT_LT(burst->AlphaOf(p), 1.0f - 0.3f / 0.8f + 1e-3f);
    EXPECT_GT(burst->AlphaOf(p), 0.0f);
  }
  engine.Steps(61);  // past the longest life
  EXPECT_TRUE(burst->Particles().empty());
  EXPECT_FALSE(burst->IsAlive());
}

TEST(ParticleBurst, StartDelayAndDeactivation) {
  Engine engine;
  ParticleBurst* burst = MakeBurst(engine, 1);
  burst->Settings().startDelay = 0.25f;
  burst->Play();
  // A second Play adds its own 30 particles and does not restart the first.
  burst->Play();
  EXPECT_TRUE(burst->IsAlive());
  // 29 steps are about 0.242 s and 31 are about 0.258 s, either side of the delay.
  engine.Steps(29);
  EXPECT_TRUE(burst->Particles().empty());
  engine.Steps(2);
  EXPECT_EQ(burst->Particles().size(), 60u) << "both bursts land after 0.25 s";
  burst->GetNode().SetActive(false);
  EXPECT_FALSE(burst->IsAlive()) << "a parked effect keeps nothing";
}

TEST(ParticleBurst, DrawsFadingSquares) {
  test::RenderScene s;
  s.AddCamera();
  Node* node = s.engine.CreateNode("Burst");
  auto* burst = node->AddComponent<ParticleBurst>();
  ParticleSettings& settings = burst->Settings();
  settings.speedMin = settings.speedMax = 0;
  settings.lifetimeMin = settings.lifetimeMax = 1.0f;
  settings.sizeMin = settings.sizeMax = 20;
  settings.startColor = Color{0, 1, 0, 1};
  burst->Emit(1);
  EXPECT_EQ(test::RenderScene::At(s.Frame(), 360, 640), (test::Rgba{0, 255, 0, 255}));
  s.engine.Steps(60);
  EXPECT_NEAR(test::RenderScene::At(s.Frame(), 360, 640).g, 128, 2) << "half way through its life";
  // The square reaches 10 pixels from its centre, so 15 is outside it.
  EXPECT_EQ(test::RenderScene::At(s.Frame(), 360 + 15, 640), (test::Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace eng
