#pragma once
// Makes the system report one locale for a scope, through the variables SDL reads on this
// platform, and puts the old values back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* locale) {
    Set(0, "LC_ALL", "");
    Set(1, "LANGUAGE", "");
    Set(2, "LANG", locale);
  }
  ~ScopedLocale() {
    for (const Saved& s : m_saved) {
      if (s.value) {
        ::setenv(s.name, s.value->c_str(), 1);
      } else {
        ::unsetenv(s.name);
      }
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  struct Saved {
    const char* name = nullptr;
    std::optional<std::string> value;
  };
  void Set(int slot, const char* name, const char* value) {
    m_saved[slot].name = name;
    if (const char* old = std::getenv(name)) m_saved[slot].value = old;
    ::setenv(name, value, 1);
  }
  Saved m_saved[3];
};
