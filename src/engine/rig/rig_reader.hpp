#pragma once
// Reads a figure from our JSON format (docs/rig_format.md). Outside input: every size is capped,
// every number checked, every name resolved; a broken document comes back as an error text naming
// the place, never as an exception.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rig/rig_data.hpp"

namespace eng {

inline constexpr std::size_t kMaxRigFileBytes = 1u << 20;

struct RigReadResult {
  std::optional<RigData> data;
  std::string error;  // set when data is empty
};

// `name` becomes the figure's name.
RigReadResult ReadRig(std::string_view json, std::string name);

}  // namespace eng
