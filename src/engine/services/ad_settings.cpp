/*
 * Turns a small JSON file into an AdPolicy. ReadAdSettings reads the file and passes its text to
 * ApplyAdSettings, which starts from the policy it is given and replaces just the values it can
 * use. Complaints gather in one `problems` string along the way, each ending in "; ", and are
 * logged together as one warning.
 */
#include "engine/services/ad_settings.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/data_folder.hpp"
#include "engine/core/file_access.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

// A finite number, or nothing (with a line in `problems`).
std::optional<float> Number(const nlohmann::json& value, const char* key, std::string& problems) {
  if (!value.is_number() || !std::isfinite(value.get<double>())) {
    problems += std::string("\"") + key + "\" is not a number; ";
    return std::nullopt;
  }
  return static_cast<float>(value.get<double>());
}

float Held(float value, float min, float max, const char* key, std::string& problems) {
  // A fill rate of 1.5 becomes 1 and is reported; a value already in range comes back unchanged
  // and adds nothing.
  const float held = std::clamp(value, min, max);
  if (held != value) problems += std::string("\"") + key + "\" held at " + std::to_string(held) + "; ";
  return held;
}

}  // namespace

void SetFillRate(AdPolicy& policy, float rate) { policy.fillRate = std::clamp(rate, 0.0f, 1.0f); }

// Sorts the two values before clamping them, so minLoadSeconds never ends up above maxLoadSeconds:
// 0.9 and 0.1 give a range of 0.1 to 0.9.
void SetLoadSeconds(AdPolicy& policy, float min, float max) {
  policy.minLoadSeconds = std::clamp(std::min(min, max), 0.0f, AdSettingsLimits::kMaxLoadSeconds);
  policy.maxLoadSeconds = std::clamp(std::max(min, max), 0.0f, AdSettingsLimits::kMaxLoadSeconds);
}

AdPolicy ApplyAdSettings(std::string_view json, AdPolicy policy, std::string& problems) {
  // With exceptions turned off, broken text yields a discarded value instead of a throw.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problems += "not a JSON object; ";
    return policy;
  }
  if (auto it = doc.find("fill_rate"); it != doc.end())
    if (auto rate = Number(*it, "fill_rate", problems))
      SetFillRate(policy, Held(*rate, 0, 1, "fill_rate", problems));
  if (auto it = doc.find("load_seconds"); it != doc.end()) {
    // One number is a fixed time; two are the range a load's time is drawn from.
    std::optional<float> min, max;
    if (it->is_array() && it->size() == 2) {
      min = Number((*it)[0], "load_seconds", problems);
      max = Number((*it)[1], "load_seconds", problems);
    } else if (it->is_number()) {
      min = max = Number(*it, "load_seconds", problems);
    } else {
      problems += "\"load_seconds\" is neither a number nor two; ";
    }
    // The range changes only when both ends were read: [0.5, "x"] is reported and leaves the
    // policy's range as it was.
    if (min && max) {
      const float limit = AdSettingsLimits::kMaxLoadSeconds;
      SetLoadSeconds(policy, Held(*min, 0, limit, "load_seconds", problems),
                     Held(*max, 0, limit, "load_seconds", problems));
    }
  }
  // Must be handled before auto_close_seconds, whose lower bound is the value set here. With a
  // button at 10 and an automatic close at 4, the automatic close is held at 10.
  if (auto it = doc.find("close_button_seconds"); it != doc.end())
    if (auto s = Number(*it, "close_button_seconds", problems))
      policy.closeButtonAfterSeconds =
          Held(*s, 0, AdSettingsLimits::kMaxCloseButtonSeconds, "close_button_seconds", problems);
  if (auto it = doc.find("auto_close_seconds"); it != doc.end())
    if (auto s = Number(*it, "auto_close_seconds", problems))
      // Never before the close button: the player is offered it first.
      policy.closeAfterSeconds = Held(*s, policy.closeButtonAfterSeconds,
                                      AdSettingsLimits::kMaxAutoCloseSeconds, "auto_close_seconds", problems);
  return policy;
}

AdPolicy ReadAdSettings() {
  const std::string path = DataPath("adverts.json");
  const FileRead file = ReadRegularFile(path, kMaxFileBytes);
  // A missing file is normal and gives the defaults without a log line; a file that exists but
  // cannot be read is worth a warning.
  if (file.Missing()) return {};
  if (!file.bytes) {
    Log::Warning("adverts: " + path + " " + file.reason + "; the default advert settings apply");
    return {};
  }
  std::string problems;
  AdPolicy policy = ApplyAdSettings(*file.bytes, {}, problems);
  // Cuts off the "; " that ends the last complaint.
  if (!problems.empty()) Log::Warning("adverts: " + path + ": " + problems.substr(0, problems.size() - 2));
  return policy;
}

}  // namespace eng
