/*
 * Hashes whole-number lattice points to fixed values, blends the four around a position smoothly,
 * and sums finer layers of that for detail.
 */
#include "engine/render/paint/noise.hpp"

#include <cmath>

namespace eng {
namespace {

// Unsigned arithmetic makes overflow wrap predictably, also for negative coordinates. The low 24
// bits fit a float exactly, and dividing by their maximum includes both 0 and 1.
float Lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// The slope is zero at 0 and 1, so neighbouring cells join without a visible crease.
float Fade(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed) {
  // Rounds down rather than towards zero: x = -0.25 lies in cell -1 at fraction 0.75.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx);
  const auto iy = static_cast<std::int32_t>(fy);
  // Neighbouring pixels mostly fall in the same lattice cell: remember the last cell's corners
  // per seed slot. The cache only skips recomputing identical values, so results never change.
  struct Cell {
    std::int32_t ix = 0, iy = 0;
    std::uint32_t seed = 0;
    bool valid = false;
    float c00 = 0, c10 = 0, c01 = 0, c11 = 0;
  };
  thread_local Cell cache[8];
  // FractalNoise steps the seed by the odd number 101, so up to eight octaves use different slots.
  Cell& cell = cache[seed & 7u];
  if (!cell.valid || cell.ix != ix || cell.iy != iy || cell.seed != seed) {
    cell = {ix,
            iy,
            seed,
            true,
            Lattice(ix, iy, seed),
            Lattice(ix + 1, iy, seed),
            Lattice(ix, iy + 1, seed),
            Lattice(ix + 1, iy + 1, seed)};
  }
  const float tx = Fade(x - fx);
  const float ty = Fade(y - fy);
  const float top = cell.c00 + (cell.c10 - cell.c00) * tx;
  const float bottom = cell.c01 + (cell.c11 - cell.c01) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float weight = 1.0f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
  }
  // Dividing by the summed weights, 1.75 for three octaves, keeps the range; no octaves gives 0.
  return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace eng
