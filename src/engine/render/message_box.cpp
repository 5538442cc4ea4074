#include "engine/render/message_box.hpp"

#include <SDL2/SDL.h>

#include <cstdio>

namespace eng {

void ShowMessage(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "hexpop: %s\n", text.c_str());
  // Without a display (or with the dummy video driver of tests) this fails at once; stderr has it.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

}  // namespace eng
