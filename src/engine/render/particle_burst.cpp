/*
 * Simulates and draws short-lived particles. Play either emits at once or queues a countdown;
 * Update runs the countdowns, emits what is due, then moves and ages the particles and drops the
 * expired ones. Draw turns the survivors into one mesh of quads sharing a single texture. Emit
 * reads the settings when it throws, while gravity, colour and fading are read live, so changing
 * those also affects particles already in flight.
 */
#include "engine/render/particle_burst.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/texture_library.hpp"

namespace eng {

// Seeded from the object's id: deterministic for a scene built the same way, different between bursts.
ParticleBurst::ParticleBurst() : m_random(0x9E3779B97F4A7C15ull ^ Id()) {}

void ParticleBurst::Play() {
  // Particles are only ever looked at; a run that draws nothing has no use for them.
  if (const Engine* engine = Engine::Of(this); engine && !engine->DrawsFrames()) return;
  if (m_settings.startDelay > 0.0f)
    m_pending.push_back(m_settings.startDelay);
  else
    Emit(m_settings.count);
}

void ParticleBurst::Emit(int count) {
  const ParticleSettings& s = m_settings;
  // In world space the node's position is fixed into each particle at birth. Otherwise particles
  // start at the local origin, and Draw applies the node's matrix.
  const Vec2 origin = s.worldSpace ? GetNode().Position() : Vec2{};
  // Trims the burst to the room left under kMaxParticles; when full, new particles are dropped and
  // old ones kept.
  count = std::min(count, kMaxParticles - static_cast<int>(m_particles.size()));
  for (int i = 0; i < count; ++i) {
    // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to 120
    // degrees.
    const float angle = (s.direction + m_random.Range(-0.5f, 0.5f) * s.spread) * kDegToRad;
    const float speed = m_random.Range(s.speedMin, s.speedMax);
    Particle p;
    p.position = origin;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    // The floor keeps the lifetime above zero, because AlphaOf and SizeOf divide by it.
    p.lifetime = std::max(m_random.Range(s.lifetimeMin, s.lifetimeMax), 1e-3f);
    p.size = m_random.Range(s.sizeMin, s.sizeMax);
    m_particles.push_back(p);
  }
}

void ParticleBurst::Clear() {
  m_particles.clear();
  m_pending.clear();
}

void ParticleBurst::Update(float deltaTime) {
  for (float& left : m_pending) left -= deltaTime;
  // Moves the finished countdowns to the back so they can be counted and erased together; their
  // order does not matter, as every burst uses the same settings.
  const auto due = std::partition(m_pending.begin(), m_pending.end(), [](float left) { return left > 0.0f; });
  const int bursts = static_cast<int>(m_pending.end() - due);
  m_pending.erase(due, m_pending.end());
  // Emitting before the motion loop means new particles already move and age by this full step.
  for (int i = 0; i < bursts; ++i) Emit(m_settings.count);

  for (Particle& p : m_particles) {
    // Velocity changes before position, so gravity already affects the movement of the same step.
    p.velocity += m_settings.gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    p.age += deltaTime;
  }
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleBurst::AlphaOf(const Particle& particle) const {
  return m_settings.fadeOut ? Clamp01(1.0f - particle.age / particle.lifetime) : 1.0f;
}

float ParticleBurst::SizeOf(const Particle& particle) const {
  return m_settings.shrink ? particle.size * Clamp01(1.0f - particle.age / particle.lifetime) : particle.size;
}

void ParticleBurst::Draw(DrawContext& context) {
  if (m_particles.empty()) return;
  // Stays null for plain squares. A texture that is named but cannot be had draws nothing, rather
  // than falling back to squares.
  const Texture* texture = nullptr;
  if (!m_settings.texture.empty() && !(texture = context.textures.Get(m_settings.texture, context.renderer)))
    return;
  const Affine toPixels = m_settings.worldSpace ? context.view : LocalToPixels(context);
  const Color base = m_settings.startColor;
  Mesh& mesh = context.mesh;
  mesh.Clear();
  for (const Particle& p : m_particles) {
    const float alpha = base.a * AlphaOf(p) * context.alpha;
    const float half = SizeOf(p) * 0.5f;
    if (alpha <= 0.0f || half <= 0.0f) continue;
    if (context.log) {
      DrawnItem item{DrawnItem::Kind::Sprite, m_settings.texture, {}, {}, base.WithAlpha(alpha), 0};
      DrawLog::Box(toPixels, p.position - Vec2{half, half}, p.position + Vec2{half, half}, item);
      context.log->Add(std::move(item));
    }
    mesh.AddQuad(toPixels, p.position - Vec2{half, half}, p.position + Vec2{half, half}, {0, 0}, {1, 1},
                 base.WithAlpha(alpha), texture);
  }
  mesh.Draw(context.renderer, texture);
}

}  // namespace eng
