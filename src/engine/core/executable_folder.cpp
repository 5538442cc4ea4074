/*
 * Copies SDL's base path into a string and frees SDL's buffer.
 */
#include "engine/core/executable_folder.hpp"

#include <SDL.h>

namespace eng {

std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace eng
