/*
 * Checks how a system locale becomes the two-letter code the game's language table uses, first
 * with given locale lists and then through the platform's locale variables.
 */
#include "ui/sound/language_helper.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scoped_locale.hpp"

namespace {

using eng::SystemLocale;

TEST(LanguageHelper, MapsTheSystemsLanguageToTheTablesCode) {
  struct Case {
    SystemLocale locale;
    const char* code;
  };
  // The pairs cover differing codes ("he" to "iw"), letter case ("EN" to "en"), a region tag cut
  // off ("pt-BR" to "pt") and unknown languages falling back to "en". Bare "zh" is kept, but with
  // the country CN or the script Hant it gives "en" too.
  const Case cases[] = {
      {{"he", "IL"}, "iw"}, {{"iw", ""}, "iw"},   {{"id", "ID"}, "in"},    {{"in", ""}, "in"},
      {{"be", "BY"}, "by"}, {{"de", "AT"}, "de"}, {{"EN", "us"}, "en"},    {{"nb", "NO"}, "no"},
      {{"nn", ""}, "no"},   {{"sr", "RS"}, "sh"}, {{"hr", ""}, "sh"},      {{"pt-BR", ""}, "pt"},
      {{"zh", ""}, "zh"},   {{"zh", "CN"}, "en"}, {{"zh-Hant", ""}, "en"}, {{"ga", "IE"}, "en"},
      {{"tlh", ""}, "en"},  {{"", ""}, "en"},     {{"vi", "VN"}, "vi"},    {{"af", ""}, "af"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageHelper::CodeForLocales({c.locale}), c.code)
        << c.locale.language << "_" << c.locale.country;
  }
}

TEST(LanguageHelper, TakesTheFirstPreferredLanguageTheTableKnows) {
  EXPECT_EQ(LanguageHelper::CodeForLocales({{"ga", "IE"}, {"fr", "FR"}, {"de", ""}}), "fr");
  EXPECT_EQ(LanguageHelper::CodeForLocales({{"ru", ""}, {"fr", ""}}), "ru");
  EXPECT_EQ(LanguageHelper::CodeForLocales({}), "en") << "a system that says nothing";
}

TEST(LanguageHelper, ReadsThePreferredLanguagesFromTheSystem) {
  // On this platform SDL reads them from the usual locale variables.
  const struct {
    const char* language;
    const char* code;
  } cases[] = {{"he_IL.UTF-8", "iw"}, {"id_ID", "in"}, {"be_BY", "by"}, {"xx_YY", "en"}};
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so each lookup sees just its own case's setting.
    const ScopedLocale locale(c.language);
    EXPECT_EQ(LanguageHelper::Get2LetterISOCodeFromSystemLanguage(), c.code) << c.language;
  }
}

}  // namespace
