// The rating texts follow the system's language, through the shipped resources.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scoped_locale.hpp"
#include "ui/popups/xml_rate.hpp"

namespace {

TEST(XMLRate, ThePromptSpeaksTheSystemsLanguage) {
  struct Case {
    const char* locale;
    const char* code;  // the shipped resource it must read, or null for the fallback
  };
  const XMLRate fallback = *XMLRate::LoadFromResources(XMLRate::kFallbackPath);
  for (const Case& c : {Case{"de_DE.UTF-8", "de"}, Case{"uk_UA", "uk"}, Case{"pt_BR", "pt"},
                        Case{"he_IL", nullptr}, Case{"xx_YY", nullptr}}) {
    const ScopedLocale locale(c.locale);
    const XMLRate expected = c.code ? *XMLRate::LoadFromResources(XMLRate::PathFor(c.code)) : fallback;
    EXPECT_EQ(XMLRate::ForSystemLanguage().Value(XMLRate::Title), expected.Value(XMLRate::Title)) << c.locale;
  }
  const ScopedLocale german("de_DE");
  EXPECT_NE(XMLRate::ForSystemLanguage().Value(XMLRate::Title), fallback.Value(XMLRate::Title))
      << "German has texts of its own";
}

}  // namespace
