#pragma once
// A file the game appends to for as long as it is installed (the log, the analytics record):
// when the next write would take it past its limit it moves to "<path>.1", replacing the older
// one, and a fresh file starts, so the two together never hold much more than twice the limit.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class RotatingFile {
 public:
  explicit RotatingFile(std::size_t maxBytes) : m_maxBytes(maxBytes) {}
  ~RotatingFile() { Close(); }
  RotatingFile(const RotatingFile&) = delete;
  RotatingFile& operator=(const RotatingFile&) = delete;

  // Opens `path` for appending, as OpenForAppend does (a link in its place is never followed);
  // false with `reason` when it cannot.
  bool Open(const std::string& path, std::string& reason);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }

  // Appends `bytes`, moving a full file aside first. False when they were not written; a file
  // that is full and cannot be moved aside is closed for good rather than allowed to grow.
  bool Append(std::string_view bytes);

 private:
  std::size_t m_maxBytes;
  std::string m_path;
  int m_fd = -1;
  std::size_t m_bytes = 0;
};

}  // namespace eng
