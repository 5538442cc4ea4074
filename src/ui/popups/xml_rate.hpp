#pragma once
// The rating prompt's texts, one resource per language:
//   RateGame/Languages/values-<code>/strings   (code: two lower-case letters, "de")
//   RateGame/Languages/values/strings          (the fallback)
// in the form <resources><string>...</string>...</resources>, values in this order: body, title
// (also the rate button's label), dislike button, decline button, a spare title. Attributes on the
// elements are ignored. Without any resource the built-in English texts are used.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

struct XMLRate {
  enum Index { Body = 0, Title = 1, Dislike = 2, Decline = 3, Spare = 4 };
  static constexpr std::string_view kFallbackPath = "RateGame/Languages/values/strings";

  std::vector<std::string> Values;

  // The value at `index`, or the built-in text when the resource has fewer.
  const std::string& Value(int index) const;

  static XMLRate Defaults();
  static std::string PathFor(std::string_view languageCode);
  // The texts at `path`: the built-in ones when no resource is there; none when it is there but
  // is not rating texts (the reason goes to the log).
  static std::optional<XMLRate> LoadFromResources(std::string_view path);
  // The texts for a language: its own resource, else the fallback resource, else the built-in
  // texts. A broken resource counts as missing.
  static XMLRate ForLanguage(std::string_view languageCode);
  // The texts for the system's language (LanguageHelper's code).
  static XMLRate ForSystemLanguage();
  // Reads a document's values; none when its root is not "resources".
  static std::optional<XMLRate> Parse(std::string_view document);

 private:
  static std::optional<XMLRate> FromDocument(const pugi::xml_document& doc);
};
