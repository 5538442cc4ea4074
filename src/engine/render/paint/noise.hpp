#pragma once
// Value noise for procedural textures (frost, stone grain, clouds). Hash-based, so the same
// coordinates and seed give the same value on every platform and every run.
#include <cstdint>

namespace eng {

// Smoothly interpolated lattice noise in [0, 1]; one lattice cell per unit of x and y.
float ValueNoise(float x, float y, std::uint32_t seed);

// Sum of `octaves` layers of ValueNoise, each twice as fine and half as strong, normalised to [0, 1].
float FractalNoise(float x, float y, int octaves, std::uint32_t seed);

}  // namespace eng
