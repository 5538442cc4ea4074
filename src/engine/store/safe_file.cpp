#include "engine/store/safe_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/file_access.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {
SafeWriteProbe g_probe = nullptr;

bool Continue(SafeWriteStage stage) { return g_probe == nullptr || g_probe(stage); }

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// What the player is told; the log line keeps the system's own words.
std::string ProblemFor(int error, const std::string& path) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EROFS:
      return "the disk is read-only";
    case EACCES:
    case EPERM:
      return "the data folder cannot be written to";
    case ENOENT:
      return "the data folder is missing";
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
      return "a folder is in the way of " + NameOf(path);
    default:
      return std::strerror(error);
  }
}

SafeWriteResult Fail(const std::string& path, const char* what, const std::string& blocked = {}) {
  const int error = errno;
  Log::Error("cannot save " + path + ": " + what + " (" + std::strerror(error) + ")");
  return SafeWriteResult{false, ProblemFor(error, blocked.empty() ? path : blocked)};
}

// Makes room for a file to be created or renamed to `path`: removes a file or a link there, or an
// empty folder. False when something that must not be removed stays in the way.
bool ClearWay(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT;
  if (S_ISDIR(status.st_mode)) return ::rmdir(path.c_str()) == 0;
  return ::unlink(path.c_str()) == 0;
}

// Creates the temporary file exclusively. Normally it is "<path>.tmp"; a folder with contents
// under that name gets a unique name beside it instead, so saving still works.
int CreateTemporary(const std::string& path, std::string& temp) {
  temp = path + ".tmp";
  if (ClearWay(temp)) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  temp = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd >= 0) ::fchmod(fd, 0644);
  return fd;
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

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
}  // namespace

void SetSafeWriteProbe(SafeWriteProbe probe) { g_probe = probe; }

SafeWriteResult WriteFileSafely(const std::string& path, std::string_view bytes,
                                const SafeWriteOptions& options) {
  std::string temp;
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) return Fail(path, "cannot create the temporary file");
  if (!WriteAll(fd, bytes)) {
    SafeWriteResult failed = Fail(path, "cannot write the temporary file");
    ::close(fd);
    std::remove(temp.c_str());
    return failed;
  }
  if (!Continue(SafeWriteStage::TempWritten)) {
    ::close(fd);
    return {};
  }
  if (::fsync(fd) != 0) {
    SafeWriteResult failed = Fail(path, "cannot flush the temporary file");
    ::close(fd);
    std::remove(temp.c_str());
    return failed;
  }
  if (::close(fd) != 0) {
    SafeWriteResult failed = Fail(path, "cannot close the temporary file");
    std::remove(temp.c_str());
    return failed;
  }
  if (!Continue(SafeWriteStage::TempFlushed)) return {};

  // Only a file is kept as the last good copy; whatever else holds the name stays where it is.
  bool keptBackup = false;
  if (!options.backupPath.empty() && IsRegularFile(path)) {
    if (!ClearWay(options.backupPath)) {
      Log::Warning("saving " + path + " without keeping the previous file: " + options.backupPath +
                   " is in the way (" + std::strerror(errno) + ")");
    } else if (std::rename(path.c_str(), options.backupPath.c_str()) != 0) {
      SafeWriteResult failed = Fail(path, "cannot keep the previous file as backup");
      std::remove(temp.c_str());
      return failed;
    } else {
      keptBackup = true;
      if (!Continue(SafeWriteStage::OldKeptAsBackup)) return {};
    }
  }
  // An empty folder in the file's place is taken away; one with contents makes the save fail.
  if (struct stat status{}; ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    ::rmdir(path.c_str());
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    SafeWriteResult failed = Fail(path, "cannot replace the file");
    if (keptBackup) std::rename(options.backupPath.c_str(), path.c_str());
    std::remove(temp.c_str());
    return failed;
  }
  FlushFolderOf(path);
  Continue(SafeWriteStage::Replaced);
  return SafeWriteResult{true, {}};
}

}  // namespace eng
