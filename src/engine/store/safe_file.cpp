#include "engine/store/safe_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"

namespace eng {
namespace {
SafeWriteProbe g_probe = nullptr;

bool Continue(SafeWriteStage stage) { return g_probe == nullptr || g_probe(stage); }

bool Fail(const std::string& path, const char* what) {
  Log::Error("cannot save " + path + ": " + what + " (" + std::strerror(errno) + ")");
  return false;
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

// The rename itself must reach the disk too, or a crash could bring back the old directory entry.
void FlushFolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // some file systems do not let a folder be opened; the rename still holds
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

void SetSafeWriteProbe(SafeWriteProbe probe) { g_probe = probe; }

bool WriteFileSafely(const std::string& path, std::string_view bytes, const SafeWriteOptions& options) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "cannot create the temporary file");
  if (!WriteAll(fd, bytes)) {
    Fail(path, "cannot write the temporary file");
    ::close(fd);
    std::remove(temp.c_str());
    return false;
  }
  if (!Continue(SafeWriteStage::TempWritten)) {
    ::close(fd);
    return false;
  }
  if (::fsync(fd) != 0) {
    Fail(path, "cannot flush the temporary file");
    ::close(fd);
    std::remove(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Fail(path, "cannot close the temporary file");
    std::remove(temp.c_str());
    return false;
  }
  if (!Continue(SafeWriteStage::TempFlushed)) return false;

  bool keptBackup = false;
  if (!options.backupPath.empty() && ::access(path.c_str(), F_OK) == 0) {
    if (std::rename(path.c_str(), options.backupPath.c_str()) != 0) {
      Fail(path, "cannot keep the previous file as backup");
      std::remove(temp.c_str());
      return false;
    }
    keptBackup = true;
    if (!Continue(SafeWriteStage::OldKeptAsBackup)) return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    Fail(path, "cannot replace the file");
    if (keptBackup) std::rename(options.backupPath.c_str(), path.c_str());
    std::remove(temp.c_str());
    return false;
  }
  FlushFolderOf(path);
  Continue(SafeWriteStage::Replaced);
  return true;
}

}  // namespace eng
