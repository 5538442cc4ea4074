// The game binary: parses the command line and hands over to the game or the simulator.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "hexpop: %s\n%s", parsed.error.c_str(), UsageText());
    return 2;
  }
  return RunApp(*parsed.options, started);
}
