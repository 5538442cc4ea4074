#pragma once
// The one source of randomness for game code. The generator and the range mapping are our own
// (not <random>'s distributions), so a seed gives the same sequence on every platform.
#include <cstdint>

namespace eng {

class Random {
 public:
  Random();  // seeded from the platform's entropy
  explicit Random(std::uint64_t seed);
  void Seed(std::uint64_t seed);

  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  float Range(float min, float max);
  // Uniform float in [0, 1).
  float Value();
  std::uint64_t NextU64();

  // The run-wide generator game code draws from (seeded by tests, the simulator and replays).
  static Random& Shared();

 private:
  std::uint64_t m_state[4];
};

}  // namespace eng
