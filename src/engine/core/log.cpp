#include "engine/core/log.hpp"

#include <cstdio>

namespace eng {
namespace {
FILE* g_file = nullptr;
bool g_echo = true;
LogCapture* g_capture = nullptr;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
  if (g_capture) {
    g_capture->m_lines.push_back({level, std::string(message)});
  }
  if (g_echo) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  }
  if (g_file) {
    std::fprintf(g_file, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    std::fflush(g_file);
  }
}
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void OpenFile(const std::string& path) {
  if (g_file) {
    std::fclose(g_file);
    g_file = nullptr;
  }
  if (path.empty()) return;
  g_file = std::fopen(path.c_str(), "a");
  if (!g_file) Write(LogLevel::Warning, "cannot open log file " + path);
}
void SetEchoToStderr(bool on) { g_echo = on; }
}  // namespace Log

LogCapture::LogCapture() : m_outer(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = m_outer; }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const Line& line : m_lines)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}
bool LogCapture::ContainsAt(LogLevel level, std::string_view fragment) const {
  for (const Line& line : m_lines)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace eng
