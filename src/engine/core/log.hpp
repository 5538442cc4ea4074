#pragma once
// The debug log: every line goes to stderr and to "hexpop.log" in the data folder.
// Tests capture lines with LogCapture instead of reading either.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Sends file output to `path` (empty closes the file). Called once the data folder is known.
void OpenFile(const std::string& path);
// Silences stderr (the simulator keeps stdout and stderr clean for its JSON lines).
void SetEchoToStderr(bool on);
}  // namespace Log

// Records every line logged while it lives (captures nest; the innermost one records).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return m_lines; }
  bool Contains(std::string_view fragment) const;
  bool ContainsAt(LogLevel level, std::string_view fragment) const;

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<Line> m_lines;
  LogCapture* m_outer;
};

}  // namespace eng
