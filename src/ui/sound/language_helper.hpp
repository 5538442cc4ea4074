#pragma once
// The two-letter code that picks localised resources (the rating texts), from the system's
// language. The codes are the game's own table, which keeps the older codes of three languages
// (Hebrew "iw", Indonesian "in", Belarusian "by"); anything the table does not know is "en".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system_locale.hpp"

namespace LanguageHelper {

// The first of the system's preferred languages the table knows; "en" when none is.
std::string Get2LetterISOCodeFromSystemLanguage();

// The same choice from a given list (what the system said, most wanted first).
std::string CodeForLocales(const std::vector<eng::SystemLocale>& locales);

// The table's code for one locale, or empty when the table has none. Chinese has a code only
// when the system does not say which script: a simplified or traditional one has none.
std::string CodeForLocale(const eng::SystemLocale& locale);

}  // namespace LanguageHelper
