#pragma once
// Physics layers are the Node's layer number, 0..31; a LayerMask holds one bit per layer.
#include <cstdint>
#include <initializer_list>

namespace eng {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

inline constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// The bit of one layer; a layer outside 0..31 has no bit, so it matches no mask and touches nothing.
inline constexpr LayerMask LayerBit(int layer) { return IsValidLayer(layer) ? LayerMask{1} << layer : 0u; }

inline constexpr LayerMask LayerBits(std::initializer_list<int> layers) {
  LayerMask mask = 0;
  for (int layer : layers) mask |= LayerBit(layer);
  return mask;
}

}  // namespace eng
