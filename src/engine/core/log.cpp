/*
 * Turns messages into single printable lines and sends them to stderr and a rotating file, folding
 * back-to-back repeats into a count. All settings, the open file and the last line sit in one
 * process-wide LogState behind one mutex. Write hands the raw message to the innermost capture,
 * then WriteLocked cleans and cuts it, compares it with the previous line and passes new text to
 * Emit. The helpers that take a LogState expect the caller to hold the mutex already.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

#include "engine/core/rotating_file.hpp"

namespace eng {
namespace {
// For 2500 identical lines and then a different one, the first is written, a summary follows after
// 1000 repeats and again after 2000, and the new line flushes the last 499.
constexpr long long kRepeatsPerSummary = 1000;

struct LogState {
  RotatingFile file{Log::kMaxFileBytes};
  std::string path;
  bool echo = true;
  bool verbose = false;
  // The last line written and how often it came again since.
  LogLevel lastLevel = LogLevel::Info;
  std::string lastText;
  bool hasLast = false;
  long long repeats = 0;
  LogCapture* capture = nullptr;
  // Sounds and pictures are made on worker threads at start-up, and they may log.
  std::mutex mutex;
};

LogState& State() {
  static LogState state;
  return state;
}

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

// Length of the UTF-8 sequence starting at text[i] if it is a well-formed, printable one; 0
// otherwise. C1 controls (U+0080 to U+009F) count as not printable: some terminals obey them.
std::size_t PrintableSequence(std::string_view text, std::size_t i) {
  // Plain char may be signed, so without the cast bytes from 0x80 up could compare as negative.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  std::size_t length = 0;
  char32_t code = 0;
  // Leads 0xc0 and 0xc1 are left out because they could only begin overlong forms.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i + k) & 0x3fu);
  }
  // Indexed by sequence length, this rejects overlong forms: e0 80 af decodes to 0x2f, below the
  // 0x800 that three bytes must reach.
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  if (code <= 0x9f) return 0;
  return length;
}

void WriteToFile(LogState& state, const std::string& line) {
  if (!state.file.IsOpen()) return;
  // Warns only when the failed append also closed the file; later calls then return at the check
  // above, so the notice does not repeat. It goes straight to stderr because Log::Write would lock
  // the mutex this thread already holds.
  if (!state.file.Append(line) && !state.file.IsOpen() && state.echo)
    std::fprintf(stderr, "warning: the log file %s is full and cannot be rotated; not logging to it\n",
                 Printable(state.path).c_str());
}

// One finished line to the console and the file.
void Emit(LogState& state, LogLevel level, const std::string& text) {
  const std::string line = Prefix(level) + text + "\n";
  if (state.echo && (level != LogLevel::Info || state.verbose)) std::fputs(line.c_str(), stderr);
  WriteToFile(state, line);
}

void FlushRepeats(LogState& state) {
  if (state.repeats == 0) return;
  // Emit is called directly, so the summary does not replace lastText and further repeats of the
  // same line are still recognised.
  Emit(state, state.lastLevel,
       "(the line above came " + std::to_string(state.repeats) + " more time" +
           (state.repeats == 1 ? "" : "s") + ")");
  state.repeats = 0;
}

// The cut counts raw bytes before escaping, so the result can be longer than kMaxLineBytes. A
// 2500-byte message keeps 2000 bytes and ends in "... (500 more bytes)".
std::string Limited(std::string_view message) {
  if (message.size() <= Log::kMaxLineBytes) return Printable(message);
  return Printable(message.substr(0, Log::kMaxLineBytes)) + "... (" +
         std::to_string(message.size() - Log::kMaxLineBytes) + " more bytes)";
}
}  // namespace

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t length = PrintableSequence(text, i)) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    // Only the one bad byte is consumed, so decoding resumes right after it: 41 c3 28 becomes
    // "A\xc3(".
    const auto byte = static_cast<unsigned char>(text[i++]);
    switch (byte) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
  }
  return out;
}

namespace {
// Write with the state's mutex held, after a capture has recorded the line.
void WriteLocked(LogState& state, LogLevel level, std::string_view message) {
  std::string text = Limited(message);
  if (state.hasLast && level == state.lastLevel && text == state.lastText) {
    // A flood still leaves a trace now and then, and the count is not lost for long.
    if (++state.repeats == kRepeatsPerSummary) FlushRepeats(state);
    return;
  }
  // The pending count must go out before lastLevel and lastText change, since it describes the old
  // line.
  FlushRepeats(state);
  Emit(state, level, text);
  state.lastLevel = level;
  state.lastText = std::move(text);
  state.hasLast = true;
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  // The capture gets the message uncut, unescaped and with its repeats, unlike the file.
  if (state.capture) state.capture->m_lines.push_back({level, std::string(message)});
  WriteLocked(state, level, message);
}
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void OpenFile(const std::string& path) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  // The pending count belongs to the old file, so it is written before Close. Clearing hasLast
  // makes the first line in the new file appear in full even if it equals the previous one.
  FlushRepeats(state);
  state.hasLast = false;
  state.file.Close();
  state.path = path;
  if (path.empty()) return;
  std::string reason;
  if (!state.file.Open(path, reason)) {
    const std::string warning = "cannot open the log file " + path + ": it " + reason;
    if (state.capture) state.capture->m_lines.push_back({LogLevel::Warning, warning});
    WriteLocked(state, LogLevel::Warning, warning);
  }
}
void SetEchoToStderr(bool on) {
  const std::lock_guard lock(State().mutex);
  State().echo = on;
}
void SetVerbose(bool on) {
  const std::lock_guard lock(State().mutex);
  State().verbose = on;
}
}  // namespace Log

LogCapture::LogCapture() {
  const std::lock_guard lock(State().mutex);
  m_outer = State().capture;
  State().capture = this;
}
// Restoring m_outer is right only if captures end in the reverse order of their creation, as
// scoped objects do.
LogCapture::~LogCapture() {
  const std::lock_guard lock(State().mutex);
  State().capture = m_outer;
}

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
