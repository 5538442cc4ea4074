#pragma once
// A message for a player who may have no console: a small dialog when the system can show one
// (it waits for the player's OK), and always a line on stderr.
#include <string>

namespace eng {

void ShowMessage(const std::string& title, const std::string& text);

}  // namespace eng
