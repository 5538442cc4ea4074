#include "engine/core/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace eng {

FolderLock::FolderLock(std::string path) : m_path(std::move(path)) {
  // O_NOFOLLOW: a link planted in the data folder must not make us create or truncate another file.
  const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    m_problem = std::strerror(errno);
    return;
  }
  // flock, not fcntl: its lock belongs to this open file, so a second lock in the same process is
  // refused as well, and closing some other descriptor of the file does not drop it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      m_busy = true;
    else
      m_problem = std::strerror(errno);
    ::close(fd);
    return;
  }
  m_fd = fd;
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The process id is only for the message a second copy shows; the lock itself is the flock, so
  // a failed write changes nothing.
  [[maybe_unused]] const bool named =
      ::ftruncate(m_fd, 0) == 0 &&
      ::pwrite(m_fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

FolderLock::~FolderLock() {
  if (m_fd >= 0) ::close(m_fd);
}

int FolderLock::HolderProcess() const {
  const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return 0;
  char text[32];
  const ssize_t got = ::pread(fd, text, sizeof text, 0);
  ::close(fd);
  if (got <= 0) return 0;
  int pid = 0;
  const auto [end, ec] = std::from_chars(text, text + got, pid);
  return ec == std::errc() && pid > 0 && end != text ? pid : 0;
}

}  // namespace eng
