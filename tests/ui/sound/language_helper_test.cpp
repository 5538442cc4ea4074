#include "ui/sound/language_helper.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using eng::SystemLocale;

TEST(LanguageHelper, MapsTheSystemsLanguageToTheTablesCode) {
  struct Case {
    SystemLocale locale;
    const char* code;
  };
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

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(LanguageHelper, ReadsThePreferredLanguagesFromTheSystem) {
  // On this platform SDL reads them from the usual locale variables.
  const struct {
    const char* language;
    const char* code;
  } cases[] = {{"he_IL.UTF-8", "iw"}, {"id_ID", "in"}, {"be_BY", "by"}, {"xx_YY", "en"}};
  for (const auto& c : cases) {
    ScopedEnv all("LC_ALL", "");
    ScopedEnv language("LANGUAGE", "");
    ScopedEnv lang("LANG", c.language);
    EXPECT_EQ(LanguageHelper::Get2LetterISOCodeFromSystemLanguage(), c.code) << c.language;
  }
}

}  // namespace
