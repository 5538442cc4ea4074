#pragma once
// A contact sheet of the art library: every picture in a cell with its name under it, on a
// checkerboard that shows transparency, after a strip showing bubbles laid out as on a board.
// For people checking the art; the game never shows it.
#include <string>

#include "art/art_library.hpp"

namespace art {

eng::Image MakeContactSheet(const ArtLibrary& library);
// False, with an error in the log, when the file cannot be written.
bool WriteContactSheet(const ArtLibrary& library, const std::string& path);

}  // namespace art
