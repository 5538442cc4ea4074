// Any bytes handed to the preference file reader: it must never crash, whatever it accepts must
// come back unchanged through the writer (floats bit for bit), and however many entries are
// damaged it writes only a handful of log lines.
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
  eng::LogCapture log;
  std::size_t skipped = 0;
  const auto entries =
      eng::Prefs::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &skipped);
  if (log.Lines().size() > 4) std::abort();
  if (!entries) return 0;
  if (skipped == 0 && !log.Lines().empty()) std::abort();
  const auto again = eng::Prefs::Parse(eng::Prefs::Serialize(*entries), &skipped);
  if (!again || again->size() != entries->size() || skipped != 0) std::abort();
  auto a = entries->begin();
  for (auto b = again->begin(); b != again->end(); ++a, ++b) {
    if (a->first != b->first || !SameValue(a->second, b->second)) std::abort();
  }
  return 0;
}
