#pragma once
// What a command wrote into a temporary file standing in for stdout or stderr.
#include <cstdio>
#include <string>

inline std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, got);
  return text;
}
