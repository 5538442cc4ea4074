#pragma once
// The languages the player's system asks for, most wanted first, as SDL reports them: an ISO 639
// language ("en") and, when the system names one, an ISO 3166 country ("GB").
#include <string>
#include <vector>

namespace eng {

struct SystemLocale {
  std::string language;
  std::string country;
};

// Empty when the platform says nothing.
std::vector<SystemLocale> PreferredLocales();

}  // namespace eng
