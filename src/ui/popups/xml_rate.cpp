/*
 * Finds and reads the texts of the rating prompt. A language code becomes a resource path, the
 * resource is parsed as XML, and the string elements under its root are taken by position. Gaps
 * are filled late: Value puts in a built-in text only when asked for a position the resource
 * lacks.
 */
#include "ui/popups/xml_rate.hpp"

#include <pugixml.hpp>

#include "engine/core/log.hpp"
#include "engine/store/text_resource.hpp"
#include "ui/sound/language_helper.hpp"

namespace {
const std::vector<std::string>& BuiltIn() {
  static const std::vector<std::string> texts{
      "I am a programmer working very hard to give you the best free application. Your 5-star review "
      "is worth more than all money. Please write a nice review in Google Play to encourage me to "
      "improve the app in next versions",
      "Rate me 5 stars", "Dislike it", "No, thanks", "Rate me 5 stars"};
  return texts;
}

// Lower-case ASCII only: "de" passes, "DE" and "en-US" do not, and no slash or dot can reach the
// path.
bool IsLanguageCode(std::string_view code) {
  if (code.size() != 2) return false;
  for (char c : code)
    if (c < 'a' || c > 'z') return false;
  return true;
}
}  // namespace

const std::string& XMLRate::Value(int index) const {
  // A negative index turns into a huge one and fails both range checks, which gives the built-in
  // body, as 9 does. With three values read, index 3 gives the built-in "No, thanks".
  const auto i = static_cast<std::size_t>(index);
  if (i < Values.size()) return Values[i];
  return BuiltIn()[i < BuiltIn().size() ? i : 0];
}

XMLRate XMLRate::Defaults() { return XMLRate{BuiltIn()}; }

std::string XMLRate::PathFor(std::string_view languageCode) {
  // Only a plain two-letter code may choose a folder.
  if (!IsLanguageCode(languageCode)) return std::string(kFallbackPath);
  return "RateGame/Languages/values-" + std::string(languageCode) + "/strings";
}

std::optional<XMLRate> XMLRate::Parse(std::string_view document) {
  pugi::xml_document doc;
  if (!doc.load_buffer(document.data(), document.size())) return std::nullopt;
  return FromDocument(doc);
}

std::optional<XMLRate> XMLRate::FromDocument(const pugi::xml_document& doc) {
  const pugi::xml_node root = doc.child("resources");
  if (!root) return std::nullopt;
  XMLRate rate;
  // An empty element still adds an empty text, which keeps the later ones at their positions.
  for (pugi::xml_node value : root.children("string")) rate.Values.emplace_back(value.text().get());
  return rate;
}

std::optional<XMLRate> XMLRate::LoadFromResources(std::string_view path) {
  const std::optional<std::string> text = eng::LoadTextResource(path);
  if (!text) return Defaults();
  pugi::xml_document doc;
  if (!doc.load_buffer(text->data(), text->size())) {
    eng::Log::Error("File " + std::string(path) + " not found");
    return std::nullopt;
  }
  std::optional<XMLRate> rate = FromDocument(doc);
  if (!rate) eng::Log::Warning("rating texts " + std::string(path) + " have no <resources> root");
  return rate;
}

XMLRate XMLRate::ForLanguage(std::string_view languageCode) {
  for (const std::string& path : {PathFor(languageCode), std::string(kFallbackPath)}) {
    // LoadFromResources answers a missing resource with the built-in texts, which would end the
    // search before the fallback path was tried.
    if (!eng::LoadTextResource(path)) continue;
    if (std::optional<XMLRate> rate = LoadFromResources(path)) return *rate;
  }
  return Defaults();
}

XMLRate XMLRate::ForSystemLanguage() {
  return ForLanguage(LanguageHelper::Get2LetterISOCodeFromSystemLanguage());
}
