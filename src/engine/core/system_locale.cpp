/*
 * Copies SDL's locale list, which ends at an entry with a null language, into owned strings before
 * freeing it.
 */
#include "engine/core/system_locale.hpp"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

namespace eng {

std::vector<SystemLocale> PreferredLocales() {
  std::vector<SystemLocale> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (list == nullptr) return locales;
  for (const SDL_Locale* l = list; l->language != nullptr; ++l)
    locales.push_back({l->language, l->country != nullptr ? l->country : ""});
  SDL_free(list);
  return locales;
}

}  // namespace eng
