// Linked into every test program: tests run with no display and no sound card, and read the
// repository's assets, whether started by CTest or by hand. A value already in the environment wins.
#include <cstdlib>

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("HEXPOP_ASSETS", HEXPOP_ASSETS, 0);
  return true;
}();
}  // namespace
