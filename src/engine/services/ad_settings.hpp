#pragma once
// The advert stand-in's settings a player or a tester may change, in "adverts.json" in the data
// folder:
//   {"fill_rate": 0.9, "load_seconds": [0.1, 0.9], "close_button_seconds": 5, "auto_close_seconds": 30}
// Every key is optional. A value out of its range is held at the range's edge, a value of the
// wrong kind is skipped, and a broken file keeps the defaults: each costs one log line, never
// the game.
#include <string>
#include <string_view>

#include "engine/services/ad_network.hpp"

namespace eng {

struct AdSettingsLimits {
  static constexpr float kMaxLoadSeconds = 60.0f;
  static constexpr float kMaxCloseButtonSeconds = 30.0f;
  static constexpr float kMaxAutoCloseSeconds = 600.0f;
};

// `policy` with what `json` sets; `problems` gets one line per value it could not take.
AdPolicy ApplyAdSettings(std::string_view json, AdPolicy policy, std::string& problems);
// The defaults with what the data folder's "adverts.json" sets, when there is one.
AdPolicy ReadAdSettings();

// Checked setters, shared by the file and the command line: values are held inside their ranges.
void SetFillRate(AdPolicy& policy, float rate);
void SetLoadSeconds(AdPolicy& policy, float min, float max);

}  // namespace eng
