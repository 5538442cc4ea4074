#pragma once
// Bursts of small pictures flying out of a point (pops, sparks, confetti): each Play() throws
// `count` particles after the start delay, in random directions within the spread, with random speed,
// lifetime and size, pulled by gravity, fading out over their life. The randomness is the burst's own
// seeded generator, so a scene replays the same particles. Particles move in world space (they stay
// where they were thrown when the node moves) or, with world space off, with the node.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/renderable.hpp"

namespace eng {

struct ParticleSettings {
  int count = 12;
  float speedMin = 100.0f;  // units per second
  float speedMax = 200.0f;
  float lifetimeMin = 0.5f;  // seconds
  float lifetimeMax = 1.0f;
  float sizeMin = 10.0f;  // units
  float sizeMax = 20.0f;
  Vec2 gravity{0.0f, 0.0f};  // units per second squared
  Color startColor = Color::White();
  bool fadeOut = true;
  bool shrink = false;      // size runs down to zero over the life
  float direction = 90.0f;  // degrees counter-clockwise from +x
  float spread = 360.0f;    // degrees around the direction
  float startDelay = 0.0f;  // seconds between Play and the burst
  std::string texture;      // empty: plain squares
  bool worldSpace = true;
};

struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
};

class ParticleBurst : public Renderable {
 public:
  static constexpr int kMaxParticles = 4096;

  ParticleBurst();

  ParticleSettings& Settings() { return m_settings; }
  const ParticleSettings& Settings() const { return m_settings; }
  void SetSeed(std::uint64_t seed) { m_random.Seed(seed); }

  // Throws one burst of Settings().count particles after the start delay.
  void Play();
  // Throws `count` particles now.
  void Emit(int count);
  // Drops pending bursts and every particle.
  void Clear();
  bool IsAlive() const { return !m_particles.empty() || !m_pending.empty(); }
  const std::vector<Particle>& Particles() const { return m_particles; }
  // Alpha and size of a particle at its current age.
  float AlphaOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  void Draw(DrawContext& context) override;

 protected:
  void Update(float deltaTime) override;
  void OnDisable() override { Clear(); }

 private:
  ParticleSettings m_settings;
  Random m_random;
  std::vector<Particle> m_particles;
  std::vector<float> m_pending;  // seconds left before each requested burst
};

}  // namespace eng
