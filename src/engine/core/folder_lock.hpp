#pragma once
// One running copy per data folder: an exclusive lock on a file in the folder, held while the
// object lives. The system releases it when the process ends, however it ends, so a copy that
// crashed never leaves the folder locked. Another FolderLock on the same file, in this process or
// another, finds it busy.
#include <string>

namespace eng {

class FolderLock {
 public:
  // Tries once to take the lock on `path`, creating the file when it is missing.
  explicit FolderLock(std::string path);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // This object holds the lock.
  bool Held() const { return m_fd >= 0; }
  // Another holder has it: the game is already running on this folder.
  bool Busy() const { return m_busy; }
  // Neither: the file could not be opened or locked (a read-only folder, say); `Problem` says why.
  const std::string& Problem() const { return m_problem; }
  // The process id the holder wrote into the file, or 0 when it cannot be read.
  int HolderProcess() const;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
  int m_fd = -1;
  bool m_busy = false;
  std::string m_problem;
};

}  // namespace eng
