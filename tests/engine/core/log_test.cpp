/*
 * Checks the engine's log by what it leaves behind: the lines in the file, the text on stderr and
 * the warnings a capture collects. A test makes its own scratch folder, opens the log through
 * LogFile in an inner scope, writes to it and reads the file only after that scope has closed it.
 * The log is reached through static calls, so its verbose and echo settings outlast a test, and
 * the tests that change them set them back.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;

// A fresh folder for one test, removed afterwards.
class ScratchFolder {
 public:
  // mkdtemp overwrites the X's in place, hence the mutable string. If it fails the path stays
  // empty.
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "hexpop-log-XXXXXX").string();
    m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  // The error_code overload reports failure without throwing, which matters in a destructor.
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  // Two copies would share one folder, and the first to go would delete it under the other.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The newlines are dropped, and a last line without one still counts.
std::vector<std::string> FileLines(const std::string& path) {
  std::istringstream text(ReadFileText(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Logs to `path` while it lives, then closes the file so it can be read whole.
class LogFile {
 public:
  explicit LogFile(const std::string& path) { eng::Log::OpenFile(path); }
  ~LogFile() { eng::Log::OpenFile(""); }
};

TEST(Log, PrintableEscapesWhatCouldDriveATerminal) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // The NUL case passes its length, 8, because a plain literal would end at the zero byte.
  // Literals such as "\x9b" "2J" are split so that the hex escape does not swallow the digit after
  // it.
  const Case cases[] = {
      {"plain text 123", "plain text 123"},
      {"two\nlines\r\tend", "two\\nlines\\r\\tend"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x88",
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x88"},  // UTF-8 stays
      {"csi \xc2\x9b"
       "2J",
       "csi \\xc2\\x9b2J"},  // a C1 control in UTF-8
      {"latin1 \x9b"
       "2J",
       "latin1 \\x9b2J"},                    // a bare C1 byte
      {"cut \xe2\x82", "cut \\xe2\\x82"},    // a sequence cut short
      {"long \xc0\xaf", "long \\xc0\\xaf"},  // an overlong encoding
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
  };
  // The label is the escaped form, so a failure does not print raw control bytes.
  for (const Case& c : cases) EXPECT_EQ(eng::Printable(c.text), c.shown) << c.shown;
}

TEST(Log, TheConsoleShowsWarningsAndErrorsAndTheFileEverything) {
  ScratchFolder folder;
  const std::string path = folder.File("hexpop.log");
  for (const bool verbose : {false, true}) {
    // The second pass must start without the first pass's lines, since opening the log appends.
    fs::remove(path);
    eng::Log::SetVerbose(verbose);
    testing::internal::CaptureStderr();
    {
      LogFile file(path);
      eng::Log::Info("num bubble 12");
      eng::Log::Warning("a warning");
      eng::Log::Error("an error \x1b]0;title\x07");
    }
    // Ends the capture, so it comes once per pass and after the last log call.
    const std::string console = testing::internal::GetCapturedStderr();
    eng::Log::SetVerbose(false);
    // One comparison covers both passes: the info line must be absent when not verbose and present
    // when verbose.
    EXPECT_EQ(console.find("num bubble 12") != std::string::npos, verbose) << console;
    EXPECT_NE(console.find("warning: a warning\n"), std::string::npos) << console;
    EXPECT_NE(console.find("error: an error \\x1b]0;title\\x07\n"), std::string::npos) << console;
    EXPECT_EQ(FileLines(path), (std::vector<std::string>{"num bubble 12", "warning: a warning",
                                                         "error: an error \\x1b]0;title\\x07"}));
  }
}

TEST(Log, ALineRepeatedBackToBackIsWrittenOnceWithACount) {
  ScratchFolder folder;
  const std::string path = folder.File("hexpop.log");
  // Keeps the flood of test lines out of the test output.
  eng::Log::SetEchoToStderr(false);
  {
    LogFile file(path);
    eng::Log::Info("first");
    // The first warning is written and 2499 repeats follow: two full counts of 1000 and a
    // remainder of 499.
    for (int i = 0; i < 2500; ++i) eng::Log::Warning("preferences: skipping an unreadable entry");
    // A different line brings out the pending 499. The repeat after it is still uncounted when the
    // scope ends, so closing the file has to write its count.
    eng::Log::Info("first");
    eng::Log::Info("first");
  }
  eng::Log::SetEchoToStderr(true);
  EXPECT_EQ(
      FileLines(path),
      (std::vector<std::string>{
          "first", "warning: preferences: skipping an unreadable entry",
          "warning: (the line above came 1000 more times)", "warning: (the line above came 1000 more times)",
          "warning: (the line above came 499 more times)", "first", "(the line above came 1 more time)"}));
}

TEST(Log, TheFileMovesAsideAtItsSizeLimitSoTwoFilesHoldTheLog) {
  ScratchFolder folder;
  const std::string path = folder.File("hexpop.log");
  eng::Log::SetEchoToStderr(false);
  {
    LogFile file(path);
    // 2.5 limits' worth of distinct lines.
    const std::string filler(100, 'x');
    // A line is 100 filler bytes, the index and a newline, for example 106 bytes with a five-digit
    // index. Dividing by 110 therefore lands a little under 2.5 limits, still enough to fill the
    // file twice.
    const std::size_t lines = eng::Log::kMaxFileBytes * 5 / 2 / 110;
    // The leading index keeps neighbouring lines different, or they would be folded into a repeat
    // count.
    for (std::size_t i = 0; i < lines; ++i) eng::Log::Info(std::to_string(i) + filler);
    eng::Log::Info("the newest line");
  }
  {
    // Opening again appends to what is there, and still respects the limit.
    LogFile file(path);
    eng::Log::Info("after a restart");
  }
  eng::Log::SetEchoToStderr(true);
  EXPECT_LE(fs::file_size(path), eng::Log::kMaxFileBytes);
  EXPECT_LE(fs::file_size(path + ".1"), eng::Log::kMaxFileBytes);
  // The file must be nearly full when it moves aside, not moved early.
  EXPECT_GT(fs::file_size(path + ".1"), eng::Log::kMaxFileBytes * 9 / 10);
  EXPECT_FALSE(fs::exists(path + ".2"));
  const std::vector<std::string> last = FileLines(path);
  // Guards the size() - 2 below, which would wrap around on a shorter list.
  ASSERT_GE(last.size(), 2u);
  EXPECT_EQ(last[last.size() - 2], "the newest line");
  EXPECT_EQ(last.back(), "after a restart");
}

TEST(Log, AVeryLongMessageIsCutSayingHowMuch) {
  ScratchFolder folder;
  const std::string path = folder.File("hexpop.log");
  eng::Log::SetEchoToStderr(false);
  {
    LogFile file(path);
    // The cut keeps the first kMaxLineBytes bytes, and the note with the 123 dropped ones comes on
    // top of that limit.
    eng::Log::Info(std::string(eng::Log::kMaxLineBytes + 123, 'k'));
  }
  eng::Log::SetEchoToStderr(true);
  EXPECT_EQ(FileLines(path),
            std::vector<std::string>{std::string(eng::Log::kMaxLineBytes, 'k') + "... (123 more bytes)"});
}

// Something planted where the log goes: a link is replaced by the game's own file (its target
// untouched), anything else that is not a regular file is refused at once, without blocking.
TEST(Log, NeverAppendsThroughALinkOrToAPipe) {
  ScratchFolder folder;
  const std::string path = folder.File("hexpop.log");
  const std::string target = folder.File("elsewhere.txt");
  WriteFileText(target, "keep me\n");
  fs::create_symlink(target, path);
  eng::Log::SetEchoToStderr(false);
  {
    LogFile file(path);
    eng::Log::Info("a line");
  }
  EXPECT_EQ(ReadFileText(target), "keep me\n");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(FileLines(path), std::vector<std::string>{"a line"});

  fs::remove(path);
  // Opening a pipe for writing normally waits for a reader, and there is none here, so a blocking
  // open would hang the test.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Created before the log is opened, to catch a refusal at that point, and outside the inner
  // scope so that it can be queried afterwards.
  eng::LogCapture log;
  {
    LogFile file(path);
    eng::Log::Info("into no pipe");
  }
  eng::Log::SetEchoToStderr(true);
  EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, "cannot open the log file " + path + ": it is a pipe"));
}

}  // namespace
