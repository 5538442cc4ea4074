#include "engine/core/file_access.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace eng {
namespace {
std::string ErrorText(int error) { return std::strerror(error); }

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  return "is not a regular file";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = other.Release();
    return *this;
  }
  int Get() const { return m_fd; }
  int Release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};
}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  FileRead result;
  const auto fail = [&result](ReadFailure failure, std::string reason) {
    result.failure = failure;
    result.reason = std::move(reason);
    return result;
  };
  // Non-blocking, so that opening a pipe with no writer returns at once.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return fail(ReadFailure::Missing, "does not exist");
    return fail(ReadFailure::Unreadable, "cannot be opened (" + ErrorText(errno) + ")");
  }
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0)
    return fail(ReadFailure::Unreadable, "cannot be read (" + ErrorText(errno) + ")");
  if (!S_ISREG(status.st_mode)) return fail(ReadFailure::NotRegular, KindOf(status.st_mode));
  const auto tooLarge = [&] {
    return fail(ReadFailure::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<unsigned long long>(status.st_size) > maxBytes) return tooLarge();

  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t used = 0;
  while (true) {
    // The file may have grown since fstat; one byte past the limit tells.
    if (used == bytes.size()) bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
    if (used == bytes.size()) return tooLarge();
    const ssize_t got = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFailure::Unreadable, "cannot be read (" + ErrorText(errno) + ")");
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  bytes.resize(used);
  result.bytes = std::move(bytes);
  return result;
}

int OpenForAppend(const std::string& path, std::string& reason) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  // Named first, so that a pipe is called a pipe; the check after opening is the one that holds.
  struct stat planted {};
  if (::lstat(path.c_str(), &planted) == 0 && !S_ISREG(planted.st_mode) && !S_ISLNK(planted.st_mode)) {
    reason = KindOf(planted.st_mode);
    return -1;
  }
  Descriptor file(::open(path.c_str(), kFlags, 0644));
  if (file.Get() < 0 && errno == ELOOP) {
    // A link where the game keeps its own file: the link goes, the game's own file is made anew.
    if (::unlink(path.c_str()) != 0) {
      reason = "is a symbolic link that cannot be removed (" + ErrorText(errno) + ")";
      return -1;
    }
    file = Descriptor(::open(path.c_str(), kFlags | O_EXCL, 0644));
  }
  if (file.Get() < 0) {
    reason = "cannot be opened (" + ErrorText(errno) + ")";
    return -1;
  }
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    reason = S_ISREG(status.st_mode) ? "cannot be checked" : KindOf(status.st_mode);
    return -1;
  }
  // Appends to a regular file never block; the flag was only there for opening.
  ::fcntl(file.Get(), F_SETFL, O_APPEND);
  return file.Release();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

}  // namespace eng
