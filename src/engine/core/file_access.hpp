#pragma once
// Reading and appending to files in folders the game does not control alone (the data folder,
// files named on the command line): a pipe, a device or a huge file must not hang the game or
// fill its memory, and a link planted in place of a file must not redirect what the game writes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class ReadFailure { None, Missing, NotRegular, TooLarge, Unreadable };

struct FileRead {
  std::optional<std::string> bytes;  // the whole file, when it was read
  ReadFailure failure = ReadFailure::None;
  std::string reason;  // what went wrong, in words for a log line ("is not a regular file")

  bool Missing() const { return failure == ReadFailure::Missing; }
};

// The whole of a regular file of at most `maxBytes` bytes. Links to regular files are followed;
// pipes, devices, sockets and folders are refused without blocking, and nothing beyond
// `maxBytes` + 1 bytes is ever read into memory.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Opens `path` for appending and returns the descriptor, or -1 with `reason`. Only a regular file
// is appended to: a symbolic link in its place is removed (never followed) and a fresh file made;
// anything else that is not a regular file is refused.
int OpenForAppend(const std::string& path, std::string& reason);

// Writes all of `bytes` to `fd`, retrying short writes; false on an error.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace eng
