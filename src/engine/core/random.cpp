/*
 * Produces pseudo-random numbers from four 64-bit words of state. Seed fills them through
 * SplitMix, and the integer and float draws all take their bits from NextU64, so equal seeds and
 * equal calls give equal results.
 */
#include "engine/core/random.hpp"

#include <chrono>
#include <random>

namespace eng {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
}  // namespace

Random::Random() {
  std::random_device device;
  std::uint64_t seed =
      (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Seed(seed);
}

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances the local seed on each call, so the four words differ and cannot all be
  // zero, a state xoshiro would never leave.
  for (std::uint64_t& s : m_state) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
  const std::uint64_t t = m_state[1] << 17;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= t;
  m_state[3] = Rotl(m_state[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, so that INT_MIN to INT_MAX does not overflow. For span 6 the four highest draws
  // are rejected.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased for spans that do not divide 2^64.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t v;
  do {
    v = NextU64();
  } while (v >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(v % span));
}

// Keeps the top 24 bits, which a float holds exactly; the result stays below 1.
float Random::Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  // Dividing by 2^24 - 1 lets t reach 1, so max can be drawn.
  const float t = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

Random& Random::Shared() {
  static Random shared;
  return shared;
}

}  // namespace eng
