#pragma once
// How the game writes a score for the player: no decimals, "." between thousands (12345 ->
// "12.345"). The top bar and the end screens share it.
#include <string>

std::string FormatScore(int value);
