#pragma once
// The debug log. Every line goes to "hexpop.log" in the data folder; the console (stderr) shows
// warnings and errors, and debug lines too when verbose. Text is made printable on the way out
// (control characters and broken UTF-8 become escapes, so file contents cannot drive the
// terminal), a line repeated back to back is written once with a count, and the file is moved
// to "hexpop.log.1" when it would pass kMaxFileBytes, so the log never holds more than two files.
// Tests capture lines with LogCapture instead of reading either.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace Log {
inline constexpr std::size_t kMaxFileBytes = 1u << 20;
// Longer messages are cut, saying how much was left out.
inline constexpr std::size_t kMaxLineBytes = 2000;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Sends file output to `path` (empty closes the file). Called once the data folder is known.
void OpenFile(const std::string& path);
// Silences stderr (the simulator keeps stdout and stderr clean for its JSON lines).
void SetEchoToStderr(bool on);
// Shows debug lines on the console as well (--verbose).
void SetVerbose(bool on);
}  // namespace Log

// `text` with control characters, C1 controls and bytes that are not UTF-8 written as escapes
// ("\n", "\x1b"), so that it prints as one line of plain characters.
std::string Printable(std::string_view text);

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
  friend void Log::OpenFile(const std::string&);
  std::vector<Line> m_lines;
  LogCapture* m_outer;
};

}  // namespace eng
