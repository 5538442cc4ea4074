/*
 * Keeps one append-only descriptor together with a running byte count, so Append can decide on
 * rotation without asking the system for the file's size.
 */
#include "engine/core/rotating_file.hpp"

#include <unistd.h>

#include <cstdio>

#include "engine/core/file_access.hpp"

namespace eng {

bool RotatingFile::Open(const std::string& path, std::string& reason) {
  Close();
  m_path = path;
  m_fd = OpenForAppend(path, reason);
  if (m_fd < 0) return false;
  const off_t size = ::lseek(m_fd, 0, SEEK_END);
  m_bytes = size > 0 ? static_cast<std::size_t>(size) : 0;
  return true;
}

void RotatingFile::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_bytes = 0;
}

bool RotatingFile::Append(std::string_view bytes) {
  if (m_fd < 0) return false;
  // An empty file takes even an oversized write. With a limit of 100, 90 bytes held and 20
  // arriving, 110 rotates first.
  if (m_bytes > 0 && m_bytes + bytes.size() > m_maxBytes) {
    Close();
    const std::string older = m_path + ".1";
    std::string reason;
    if (std::rename(m_path.c_str(), older.c_str()) != 0 || !Open(m_path, reason)) return false;
  }
  if (!WriteAll(m_fd, bytes)) return false;
  m_bytes += bytes.size();
  return true;
}

}  // namespace eng
