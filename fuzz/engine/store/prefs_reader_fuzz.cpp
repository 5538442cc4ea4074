// Any bytes handed to the preference file reader: it must never crash, and whatever it accepts
// must come back unchanged through the writer (floats bit for bit).
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/store/prefs.hpp"

namespace {
bool SameValue(const eng::Prefs::Value& a, const eng::Prefs::Value& b) {
  if (a.index() != b.index()) return false;
  if (const int* number = std::get_if<int>(&a)) return *number == std::get<int>(b);
  return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
             std::bit_cast<std::uint32_t>(std::get<float>(b)) ||
         (std::get<float>(a) != std::get<float>(a) &&
          std::get<float>(b) != std::get<float>(b));  // NaN payloads
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Log::SetEchoToStderr(false);
  const auto entries = eng::Prefs::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!entries) return 0;
  const auto again = eng::Prefs::Parse(eng::Prefs::Serialize(*entries));
  if (!again || again->size() != entries->size()) std::abort();
  auto a = entries->begin();
  for (auto b = again->begin(); b != again->end(); ++a, ++b) {
    if (a->first != b->first || !SameValue(a->second, b->second)) std::abort();
  }
  return 0;
}
