#include "ui/sound/language_helper.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace LanguageHelper {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Language as the system names it -> the table's code. Systems name a few languages in more
// than one way (the old and new ISO codes, Norwegian's two written forms, the languages once
// called Serbo-Croatian).
constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
    {"af", "af"}, {"ar", "ar"}, {"eu", "eu"}, {"be", "by"}, {"bg", "bg"}, {"ca", "ca"}, {"zh", "zh"},
    {"cs", "cs"}, {"da", "da"}, {"nl", "nl"}, {"en", "en"}, {"et", "et"}, {"fo", "fo"}, {"fi", "fi"},
    {"fr", "fr"}, {"de", "de"}, {"el", "el"}, {"he", "iw"}, {"iw", "iw"}, {"hu", "hu"}, {"is", "is"},
    {"id", "in"}, {"in", "in"}, {"it", "it"}, {"ja", "ja"}, {"ko", "ko"}, {"lv", "lv"}, {"lt", "lt"},
    {"no", "no"}, {"nb", "no"}, {"nn", "no"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"}, {"ru", "ru"},
    {"sh", "sh"}, {"sr", "sh"}, {"hr", "sh"}, {"bs", "sh"}, {"sk", "sk"}, {"sl", "sl"}, {"es", "es"},
    {"sv", "sv"}, {"th", "th"}, {"tr", "tr"}, {"uk", "uk"}, {"vi", "vi"},
};

// "zh-Hant" or "zh_TW": the script or region that follows the language, if any.
std::string_view Subtag(std::string_view language) {
  const std::size_t cut = language.find_first_of("-_");
  return cut == std::string_view::npos ? std::string_view{} : language.substr(cut + 1);
}

}  // namespace

std::string CodeForLocale(const eng::SystemLocale& locale) {
  const std::string language = Lower(locale.language);
  const std::string_view base = std::string_view(language).substr(0, language.find_first_of("-_"));
  const auto it =
      std::find_if(std::begin(kCodes), std::end(kCodes), [&](const auto& e) { return e.first == base; });
  if (it == std::end(kCodes)) return {};
  if (base == "zh" && (!Subtag(language).empty() || !locale.country.empty())) return {};
  return std::string(it->second);
}

std::string CodeForLocales(const std::vector<eng::SystemLocale>& locales) {
  for (const eng::SystemLocale& locale : locales) {
    std::string code = CodeForLocale(locale);
    if (!code.empty()) return code;
  }
  return "en";
}

std::string Get2LetterISOCodeFromSystemLanguage() { return CodeForLocales(eng::PreferredLocales()); }

}  // namespace LanguageHelper
