#pragma once
// The folder that holds the running program, ending in '/', or empty when the platform cannot say.
// The game looks for its assets from there, so it runs from any working folder.
#include <string>

namespace eng {

std::string ExecutableFolder();

}  // namespace eng
